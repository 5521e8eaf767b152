/*
 * Reads rows into items, presets and showpieces. An item's row is cut into one statement per part,
 * ReadPieces turns these into coloured, printed and placed pieces, and ReadItem groups them into
 * bricks before Check compares the result with the figure's roles. Presets dress an outfit with
 * items from the library, while showpieces reuse ReadPieces without a figure. Pieces and outfits
 * hold pointers to parts, colours and items, so the library must outlive them.
 */
#include "content/tool/library/item.h"

#include <algorithm>

#include "content/tool/library/library.h"
#include "content/tool/work.h"

namespace Content {

namespace {

constexpr int ImageIdBlock = 90, BriefIdBlock = 92;

/// `part:colour,...` and the options that follow it, as statements of their own.
std::vector<Statement> CutIntoPieces(const Statement& row, std::vector<std::string> words) {
    // A word without `=` opens a piece and the options after it join that piece: `a:red Front=x
    // b:blue` gives `a:red` with one option, then `b:blue` with none.
    std::vector<Statement> pieces;
    for (auto& word : words) {
        if (word.find('=') == std::string::npos) {
            pieces.push_back({.verb = std::move(word), .where = row.where});
        } else if (pieces.empty()) {
            row.Fail("'{}' must follow the part that it belongs to", word);
        } else {
            pieces.back().words.push_back(std::move(word));
        }
    }
    if (pieces.empty()) row.Fail("'{}' has no parts", row.verb);
    return pieces;
}

/// One piece, or the two of a pair. `face` receives the face that a head is given.
std::vector<Piece> ReadPieces(const Statement& source, const Library& library, const Figure* figure,
                              const Face*& face) {
    const auto names = Split(source.verb, ':');
    if (names.size() != 2) source.Fail("'{}' is neither a flag nor part:colour,colour", source.verb);
    // A pair is stored as two twins under one name. The checks below look at the first, which
    // stands for both.
    const auto& parts = Lookup(library.parts, names[0], "part", source);
    const Part& part = parts.front();

    Piece piece;
    for (const auto& name : Split(names[1], ',')) {
        // On a figure, `skin` means its first skin colour; without one it is looked up as an
        // ordinary colour name.
        piece.colours.push_back(
            &Lookup(library.palette, name == "skin" && figure ? figure->skins[0] : name, "colour", source));
    }
    if (piece.colours.size() > part.body.slots.size())
        source.Fail("'{}' has {} colour(s)", part.name, part.body.slots.size());
    // Slots without a colour take the first one: red,blue on three slots becomes red, blue, red.
    piece.colours.resize(part.body.slots.size(), piece.colours.front());

    Arguments arguments(source, library.scope);
    // The options `at`, `rot`, `flex` and `face` must be taken before the loop below, which treats
    // those that remain as names of surfaces.
    const Matrix4 placement = Trs(arguments.Vector("at"), FromEuler(arguments.Vector("rot")));
    piece.flex = arguments.Vector("flex");
    if (const auto name = arguments.Option("face")) {
        face = &Lookup(library.faces, *name, "face", source);
        piece.decorations.push_back(
            {figure && figure->paintedFace ? std::string(PaintSurface) : "Face", face->image, face->neutral});
    }
    for (const auto& [surface, layers] : arguments.Options()) {
        auto markup = library.artwork.Layers(layers, library.palette, arguments);
        // The id comes from the markup, so the same print gets the same id wherever it is used.
        piece.decorations.push_back({surface, IdInBlock(ImageIdBlock, markup), markup});
    }
    // Sorts by name with the paint last, so the order of options in a row does not affect the
    // result, nor the id that Brief derives from it.
    std::ranges::sort(piece.decorations, {},
                      [](const auto& print) { return std::pair(print.surface == PaintSurface, print.surface); });
    // Runs over the face as well, so a face on a part without the surface for it fails here.
    for (const auto& print : piece.decorations) {
        if (print.surface == PaintSurface ? !part.body.paint : !part.prints.contains(print.surface)) {
            source.Fail("'{}' has no surface '{}'", part.name, print.surface);
        }
    }

    std::vector<Piece> pieces;
    for (const auto& twin : parts) {
        piece.part = &twin;
        // The part goes to its origin first and is then turned and shifted, so `rot` swings it
        // around the origin of the whole, not its own.
        piece.frame = placement * Translation(twin.origin);
        pieces.push_back(piece);
    }
    return pieces;
}

/// Holds an item to what the figures can wear.
void Check(const Item& item, const Figure* figure, const std::vector<const Part*>& parts, const Statement& row) {
    using enum ItemType;
    // From here on a missing figure means a hand item, which is why the checks for heads below can
    // use the figure directly.
    if (!figure && item.type != HandAccessory) row.Fail("only hand items can be universal");
    // A torso needs no field on another part, so it is not asked for a host.
    if (figure && item.type != Torso && !figure->HostOf(item.type)) {
        row.Fail("a {} cannot wear a {} item", figure->name, NameOf(item.type));
    }
    const auto roles = figure ? figure->RolesOf(item.type) : std::vector<const Role*>();
    // Parts must first fill the roles in rig order, and the extra ones after them must have no
    // role. With two roles and three parts, the first two are matched and the third is an extra.
    for (std::size_t i = 0; i < std::max(roles.size(), parts.size()); ++i) {
        if (i < roles.size() && (i >= parts.size() || parts[i]->role != roles[i])) {
            row.Fail("part {} of this item must be one made as={}.{}", i + 1, figure->name, roles[i]->name);
        }
        if (i >= roles.size() && parts[i]->role) row.Fail("'{}' is made for another kind of item", parts[i]->name);
        if (parts[i]->body.isCloth != (item.type == Cape)) row.Fail("a cape is cloth, and nothing else is");
    }
    const bool closed =
        item.type == Torso || item.type == Legs || item.type == Cape || (item.type == Head && figure->paintedFace);
    // At least one part is allowed even when the figure has no role for the type.
    if (closed && parts.size() > std::max<std::size_t>(roles.size(), 1))
        row.Fail("this kind of item takes no further parts");
    if ((item.type == Head) != (item.face != nullptr)) row.Fail("a head needs a 'face', and nothing else has one");
    if (item.face && item.First().decorations.empty()) row.Fail("the face belongs on the first part");
    // An id given in the face's statement stays within 9999, so a larger one is the default made
    // from its name.
    if (item.face && !figure->paintedFace && item.face->image > 9999) row.Fail("this figure's faces need an 'id'");
    if (item.lift != 0 && item.type != NeckAccessory && item.type != Waist)
        row.Fail("only a neck or waist item can lift");
    // Holds when `at` and `rot` leave the first piece at its part's origin; later pieces may be
    // moved.
    if (item.First().frame != Translation(item.First().part->origin)) row.Fail("the first part cannot be moved");
}

}  // namespace

// Chains the joints, each bone built on the one before, so the flex adds up: 10 degrees about one
// axis over four joints turns the bones by 0, 10, 20 and 30. A part without joints still gets one
// bone, its frame.
std::vector<Matrix4> Piece::Bones() const {
    const auto& joints = part->body.joints;
    std::vector<Matrix4> bones{joints.empty() ? frame : frame * Translation(joints.front())};
    for (std::size_t i = 1; i < joints.size(); ++i)
        bones.push_back(bones.back() * Trs(joints[i] - joints[i - 1], FromEuler(flex)));
    return bones;
}

int Brick::Brief() const {
    std::string images;
    for (const auto& piece : pieces) {
        // The space keeps the ids apart; without it 12 and 3 would read the same as 1 and 23.
        for (const auto& print : piece.decorations) images += fmt::format("{} ", print.image);
    }
    // 0 stands for a brick without prints.
    return images.empty() ? 0 : IdInBlock(BriefIdBlock, images);
}

// Field 0 takes any item of its type. Other fields take hand items, and those whose row says
// `second`.
bool Item::Fits(const Field& field) const {
    return field.type == type && (field.id == 0 || type == ItemType::HandAccessory || fitsSecondField);
}

const Item* Outfit::On(ItemType type, int field) const {
    const auto worn =
        std::ranges::find_if(items, [&](const Worn& w) { return w.item->type == type && w.field == field; });
    return worn == items.end() ? nullptr : worn->item;
}

// Replaces what was worn in the same field, so there is at most one item for a type and field. The
// outfit keeps a pointer, so the item must stay in place.
void Outfit::Wear(const Item& item, int field) {
    std::erase_if(items, [&](const Worn& worn) { return worn.item->type == item.type && worn.field == field; });
    items.push_back({&item, field});
}

Item ReadItem(const Statement& row, const std::string& figureName, ItemType type, const Library& library) {
    const Figure* figure = figureName == Universal ? nullptr : &Lookup(library.figures, figureName, "figure", row);
    // The guid follows from the figure and the name, so renaming an item gives it a new identity,
    // while two figures can use the same name.
    Item item{.name = row.verb, .guid = GuidOf(figureName + '/' + Slug(row.verb)), .figure = figureName, .type = type};

    Arguments arguments(row, library.scope);
    if (arguments.Flag("locked")) item.access = Item::Access::Locked;
    // Comes second, so `new` wins over `locked` when a row has both.
    if (arguments.Flag("new")) item.access = Item::Access::NewlyUnlocked;
    item.fitsSecondField = arguments.Flag("second");
    item.lift = arguments.Number("lift", 0);
    // The item's own flags and options must be read by now, since the words that are left become
    // its pieces.
    item.theme = arguments.Next("a theme");

    std::vector<const Part*> parts;
    for (const auto& source : CutIntoPieces(row, arguments.Rest())) {
        const auto pieces = ReadPieces(source, library, figure, item.face);
        // A pair counts as one part, just as it fills one role.
        parts.push_back(pieces.front().part);
        // The figures take a body apart again, and expect to find it in one brick.
        if (item.bricks.empty() || !parts.back()->role) item.bricks.emplace_back();
        item.bricks.back().pieces.insert(item.bricks.back().pieces.end(), pieces.begin(), pieces.end());
    }
    Check(item, figure, parts, row);
    return item;
}

Outfit ReadPreset(const Statement& statement, const Library& library) {
    Arguments arguments(statement, library.scope);
    const Figure& figure = Lookup(library.figures, arguments.Next("a figure"), "figure", statement);
    Outfit outfit{.name = arguments.Next("a name"), .figure = &figure};
    outfit.guid = GuidOf("preset/" + outfit.name);
    const auto skin = arguments.Option("skin").value_or(figure.skins.front());
    // The palette knows more colours than a figure has skins, so finding the name there would not
    // be enough.
    if (std::ranges::count(figure.skins, skin) == 0)
        statement.Fail("'{}' is no skin colour of a {}", skin, figure.name);
    outfit.skin = &Lookup(library.palette, skin, "colour", statement);
    while (arguments.HasNext()) library.Dress(outfit, arguments.Next("an item"), statement);
    arguments.Finish();

    // Asked once all items are on, so they can be listed in any order.
    for (const auto type : {ItemType::Head, ItemType::Torso, ItemType::Legs}) {
        if (!outfit.On(type)) statement.Fail("the preset has no {} item", NameOf(type));
    }
    if (outfit.On(ItemType::HairAccessory) && !outfit.On(ItemType::HeadAccessory))
        statement.Fail("a hair item needs hair");
    return outfit;
}

// A line that is not a sticker becomes a brick of its own, a pair being one brick with two pieces.
// Check is not called, so roles do not matter here.
Showpiece ReadShowpiece(const Statement& statement, const Library& library) {
    Arguments header(statement, library.scope);
    Showpiece model{header.Next("a name"), header.Count("sheet", 1, 1, 9999)};
    header.Finish();
    for (const auto& line : statement.block) {
        if (line.verb == "sticker") {
            Arguments arguments(line, library.scope);
            model.stickers.push_back({library.artwork.Layers(arguments.Next("a print"), library.palette, arguments),
                                      arguments.NextNumber("a size"), arguments.Placement()});
            arguments.Finish();
        } else {
            // Receives the face that a piece may name; the piece already carries its print, so the
            // pointer is dropped.
            const Face* face = nullptr;
            model.bricks.push_back({ReadPieces(line, library, nullptr, face)});
        }
    }
    if (model.bricks.empty()) statement.Fail("the model has no bricks");
    return model;
}

}  // namespace Content
