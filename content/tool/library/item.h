#pragma once

#include "content/tool/library/face.h"
#include "content/tool/library/part.h"

namespace Content {

struct Library;

inline constexpr std::string_view PaintSurface = "Paint";
inline constexpr std::string_view Universal = "Universal";

struct Decoration {
    std::string surface;
    int image = 0;
    std::string markup;  ///< SVG
};

/// A part with its colours and prints, in its place.
struct Piece {
    const Part* part = nullptr;
    std::vector<const Colour*> colours;
    std::vector<Decoration> decorations;  ///< Paint comes last.
    Matrix4 frame;                        ///< Of the part's origin, in the space that the item is modelled in.
    Vector3 flex;                         ///< The turn at each joint of a flex part.

    /// The frames of its bones: the origin alone, or the joints of a flex part.
    std::vector<Matrix4> Bones() const;
};

struct Brick {
    std::vector<Piece> pieces;

    /// The id of the bundle that holds its prints; 0 without any.
    int Brief() const;
};

struct Item {
    enum class Access { Public, Locked, NewlyUnlocked };

    std::string name, guid, theme;
    std::string figure;  ///< A figure's name, or Universal.
    ItemType type{};
    Access access = Access::Public;
    std::vector<Brick> bricks;
    const Face* face = nullptr;
    bool fitsSecondField = false;  ///< Of a head: it can be worn together with a hat.
    float lift = 0;                ///< By how much a neck item raises the head, or a waist item the torso.

    const Piece& First() const { return bricks.front().pieces.front(); }
    bool Fits(const Field& field) const;
};

struct Worn {
    const Item* item = nullptr;
    int field = 0;
};

struct Outfit {
    std::string name, guid;
    const Figure* figure = nullptr;
    const Colour* skin = nullptr;
    std::vector<Worn> items;

    /// Null when that field is empty.
    const Item* On(ItemType type, int field = 0) const;
    /// Takes the place of whatever is on that field.
    void Wear(const Item& item, int field = 0);
};

struct Sticker {
    std::string markup;  ///< SVG
    float size = 0;
    Matrix4 frame;
};

/// A model that is no item: bricks and the stickers on them.
struct Showpiece {
    std::string name;
    int sheet = 0;
    std::vector<Brick> bricks;
    std::vector<Sticker> stickers;
};

Item ReadItem(const Statement& row, const std::string& figure, ItemType type, const Library& library);
Outfit ReadPreset(const Statement& statement, const Library& library);
Showpiece ReadShowpiece(const Statement& statement, const Library& library);

}  // namespace Content
