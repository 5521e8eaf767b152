#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/gltf.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture_blocks.h"
#include "engine/io/files.h"

namespace Kiro {

class Texture;

/// A ZIP archive of named objects. "name.glb" is a scene object and "name.png" a texture, both called "name"; any
/// other entry is a text under its whole name. Every Load makes a new object that the caller owns and that outlives
/// the bundle. It gives nothing for a name that is not there, and throws ContentError for an entry it cannot decode.
class Bundle {
public:
    enum class Kind { Object, Texture, Text };

    /// What one kind of bundle uses of its archive, and how large each of those entries may be. Only the central
    /// directory is read to choose them; an entry that no rule picks is never inflated, so that whatever an archive
    /// carries besides costs no more than its bytes. The bounds hold while inflating, whatever the archive states.
    struct Contents {
        enum class Which { All, First, Last, Named };
        struct Rule {
            Kind kind;
            Which which;
            std::size_t largest;    ///< Unpacked bytes of one entry.
            std::string name = {};  ///< For Named; as Load takes it, without ".glb" or ".png".
            std::size_t most = 0;   ///< For All: more entries of the kind fail the bundle. 0 for no limit.
        };
        std::vector<Rule> rules;
        std::size_t largestTotal = 0;  ///< Unpacked bytes of all the entries picked.

        /// Every entry: for the bundles on the device's own folders.
        static Contents Everything();
    };

    /// Unpacks what `contents` picks and verifies its checksums. Throws ContentError, also for an entry past its bound.
    static std::shared_ptr<Bundle> FromMemory(std::string_view archive,
                                              const Contents& contents = Contents::Everything());
    static std::shared_ptr<Bundle> FromFile(const std::filesystem::path& path,
                                            const Contents& contents = Contents::Everything());

    /// Decodes every picture, so that a damaged one, or one with a side longer than `largestSide`, is found before
    /// anything is taken from the bundle: throws PictureFault naming the first. With `keep`, the loads that follow
    /// take the decoded pixels, with the colours of clear ones already bled (Image::BleedColors); without, the pictures
    /// stay compressed and are decoded again when loaded. Kept pictures are also encoded in the block format that
    /// `compressFor` leads to, if any, for the GPU. For a worker thread, before the bundle is handed over.
    void DecodePictures(int largestSide, bool keep, std::optional<BlockSupport> compressFor = {});

    /// In archive order, of the entries that were unpacked.
    std::vector<std::string> Names(Kind kind) const;

    Prototype LoadObject(std::string_view name) const;
    std::shared_ptr<Texture> LoadTexture(std::string_view name) const;
    /// Decoded a few at a time over the next frames, or when first drawn (see Texture::DecodeLater). Throws
    /// ContentError when the picture states no sensible size; pixels that turn out damaged later show clear, so this
    /// is for bundles whose pictures have been judged by DecodePictures, or that ship with the application.
    std::shared_ptr<Texture> LoadTextureLater(std::string_view name) const;
    std::optional<Bytes> LoadText(std::string_view name) const;

    std::vector<Prototype> LoadAllObjects() const;
    std::vector<std::shared_ptr<Texture>> LoadAllTextures() const;

private:
    struct Entry {
        Kind kind;
        std::string name;
        Bytes contents;
        /// Decoded ahead, by DecodePictures. The first load takes it, so that a print costs its frame no copy; a
        /// later load of the same name decodes it again.
        mutable std::optional<Image> picture;
        mutable std::optional<Blocks>
            blocks;           ///< In place of `picture` where that was encoded too, for the first load.
        bool opaque = false;  ///< Of the picture decoded ahead.
    };

    const Entry* Find(Kind kind, std::string_view name) const;

    std::vector<Entry> _entries;
};

}  // namespace Kiro
