/*
 * Gives a test its own folder of sources, made of a few real files and a short items.art, so that
 * it can add or overwrite files without touching the originals.
 */
#pragma once

#include "content/tool/library/library.h"
#include "support/engine_test.h"

namespace Content {

/// A copy of the figures and the few items that show how it is done, to which a test can add files.
class SmallSources {
public:
    SmallSources() {
        for (const char* name :
             {"figures", "bricks", "prints/features.svg", "prints/motifs.svg", "resources/PLIXMaterials"}) {
            // The parent has to exist before the copy. For a folder, copy without options takes
            // the files directly in it but not its subfolders.
            create_directories((Path() / name).parent_path());
            copy(std::filesystem::path(AVATAR_CONTENT_SOURCES) / name, Path() / name);
        }
        // Other tests count on this text: the preset has five items, hat is the one marked new,
        // and collar the one marked locked.
        Add("items.art", R"(
            face plain id=7001 like=brickling
            part stick { cyl .1 1 }
            part hat { cyl 2 .2 at=0,.8,0 }
            part collar { torus 1 .2 at=0,2.8,0 }
            part sheet { cloth 2.8,.5,.5 1,1,1; print Back 1 rot=0,180,0 }
            items Brickling Head { "Plain" test head:skin face=plain }
            items Brickling Torso { "Shirt" test chest:ocean Front=star:snow arm:ocean hand:skin }
            items Brickling Legs { "Boots" test hip:navy leg:navy }
            items Brickling HeadAccessory { "Hat" test hat:cherry new }
            items Brickling NeckAccessory { "Collar" test collar:snow lift=.17 locked }
            items Brickling Cape { "Sheet" test sheet:snow,cherry Back=star }
            items Universal HandAccessory { "Stick" test stick:gold }
            preset Brickling "Sam" plain shirt boots hat stick:1
        )");
    }

    const std::filesystem::path& Path() const { return _folder.Path(); }
    // It is const because only the disk changes, so a test can add to a const SmallSources.
    // Statements have to be added before the Library that should read them is constructed.
    void Add(const std::string& name, std::string_view text) const { Files::Replace(Path() / name, text); }

private:
    Testing::TemporaryFolder _folder;
};

}  // namespace Content
