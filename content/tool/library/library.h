#pragma once

#include <deque>

#include "content/tool/library/clip.h"
#include "content/tool/library/item.h"
#include "content/tool/library/sound.h"

namespace Content {

struct Repertoire {
    RigPose stance;
    std::vector<Clip> clips;
};

/// Everything that the sources define, modelled and checked. Its entries point at each other, so it stays in place.
struct Library {
    /// Reads every `.art` file below the folder, the SVG pieces in `prints/`, the notes in `sounds/`, and the material
    /// library. Throws SourceError.
    explicit Library(const std::filesystem::path& sourceFolder);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    std::filesystem::path folder;
    Scope scope;
    Palette palette;
    Artwork artwork;
    std::map<std::string, Figure> figures;
    std::map<std::string, Repertoire> repertoires;   ///< By figure.
    std::map<std::string, Surface> commonParts;      ///< By kind.
    std::map<std::string, std::vector<Part>> parts;  ///< One part, or the left and the right one of a pair.
    std::map<std::string, Face> faces;
    std::deque<Item> items;
    std::vector<Outfit> presets;
    std::vector<Showpiece> showpieces;
    std::map<std::string, Sound> sounds;

    /// The parts made for that role, in the order of their names.
    std::vector<const Part*> PartsOf(const Role& role) const;
    /// Puts on the item written as `slug` or `slug:field`. Without a field it takes the first free one.
    void Dress(Outfit& outfit, const std::string& item, const Statement& user) const;
    /// The figure in the first head, torso and legs of the catalogue.
    Outfit Mannequin(const Figure& figure) const;
};

}  // namespace Content
