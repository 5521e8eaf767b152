/*
 * Draws a contact sheet by running one of six methods of Photographer, each of which walks part of
 * the library, skips what the request's filters reject and adds labelled panels. Outfits are
 * dressed and posed into scenery, the studio turns scenery into pictures, and Arrange lays the
 * panels out on one image. Photographer holds only references to the request and the library, so
 * both must outlive it. Image rows count upwards from the bottom.
 */
#include "content/tool/preview/sheets.h"

#include <algorithm>

namespace Content {

namespace {

constexpr int SheetWidth = 1800, LabelHeight = 22;
constexpr Color Paper = Color::FromHex(0xDCE3EE), Guide = Color::FromHex(0x9AA8C0);
/// The room that a figure has in the wardrobe.
constexpr float SlotWidth = 3.95f;

/// Pictures that stand side by side over one label.
struct Panel {
    std::string label;
    std::vector<Image> pictures;
};

// Blends by the picture's alpha but treats its colour as solid, so an opaque sheet stays opaque.
// Only the right edge is clipped: the picture must fit in height, and neither offset may be
// negative.
void DrawOver(Image& sheet, const Image& picture, int left, int bottom) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < std::min(picture.Width(), sheet.Width() - left); ++x) {
            const Color colour = picture.At(x, y).ToColor();
            auto& pixel = sheet.At(left + x, bottom + y);
            pixel = Color32::From(Lerp(pixel.ToColor(), colour.WithAlpha(1), colour.a));
        }
    }
}

Image Label(const std::string& text, int width) {
    return Rasterise(
        fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}'><rect width='100%' "
                    "height='100%' fill='#fff' stroke='#9aa8c0'/><text x='6' y='16' font-family='Inter' "
                    "font-size='14'><![CDATA[{}]]></text></svg>",
                    width, LabelHeight, text));
}

// The first panel must exist and hold a picture, whose size stands for all the others. A panel
// with fewer pictures than the widest leaves paper at its right.
Image Arrange(const std::vector<Panel>& panels) {
    const Image& first = panels.front().pictures.front();
    const auto widest =
        std::ranges::max(panels, {}, [](const Panel& panel) { return panel.pictures.size(); }).pictures.size();
    const int width = first.Width() * int(widest), height = first.Height() + LabelHeight, count = int(panels.size());
    // Three pictures of 300 make a panel 900 wide, so 1800 / 900 gives 2 columns, and 5 panels
    // take (5 + 2 - 1) / 2 = 3 rows. A panel wider than SheetWidth would give 0 columns; the clamp
    // makes that 1, and the sheet grows wider instead.
    const int columns = std::clamp(SheetWidth / width, 1, count), rows = (count + columns - 1) / columns;

    Image sheet(columns * width, rows * height, Color32::From(Paper));
    for (int i = 0; i < count; ++i) {
        int left = i % columns * width;
        // Panel 0 belongs in the top row, which has the highest y: with 3 rows of 322 it starts at
        // 644, and the last row at 0.
        const int bottom = (rows - 1 - i / columns) * height;
        DrawOver(sheet, Label(panels[i].label, width), left, bottom);
        for (const auto& picture : panels[i].pictures) {
            DrawOver(sheet, picture, left, bottom + LabelHeight);
            left += picture.Width();
        }
    }
    return sheet;
}

class Photographer {
public:
    Photographer(const SheetRequest& request, const Library& library)
        : _request(request), _library(library), _studio(library) {}

    std::vector<Panel> panels;

    void Tiles() {
        for (const auto& item : _library.items) {
            if (Matches(item)) panels.push_back({Slug(item.name), {_studio.Thumbnail(item)}});
        }
    }

    // A universal item gets a panel for each figure. The name of the figure that wears it is
    // matched too, so a filter can pick out a single one.
    void Items() {
        for (const auto& item : _library.items) {
            for (const auto& [name, figure] : _library.figures) {
                if (item.figure != name && item.figure != Universal) continue;
                if (Matches({item.name, name, item.figure, NameOf(item.type), item.theme})) ItemOn(figure, item);
            }
        }
    }

    void Outfits() {
        std::vector<Outfit> outfits = _request.wear.empty() ? _library.presets : std::vector<Outfit>();
        for (const auto& [name, figure] : _library.figures) {
            if (!_request.wear.empty() && Matches({name})) outfits.push_back(Dressed(figure));
        }
        for (const auto& outfit : outfits) {
            if (!Matches({outfit.name, outfit.figure->name})) continue;
            const auto scenery = Standing(outfit);
            panels.push_back({fmt::format("{}: {} triangles", outfit.name, scenery.TriangleCount())});
            for (const float yaw : {0.0f, 60.0f, 180.0f}) panels.back().pictures.push_back(FullFigure(scenery, yaw));
        }
    }

    void Clips() {
        for (const auto& [name, figure] : _library.figures) {
            for (const auto& clip : _library.repertoires.at(name).clips) {
                if (!Matches({name, clip.name})) continue;
                Panel panel{fmt::format("{} {} at", name, clip.name)};
                for (int i = 1; i <= _request.frames; ++i) {
                    // Spreads the pictures evenly between the clip's ends: 8 pictures of 91 frames
                    // take frames 10, 20 and so on to 80. In a short clip, rounding down repeats
                    // frames: 5 frames give 0, 0, 1, 1, 2, 2, 3, 3.
                    const std::size_t frame = i * (clip.frames.size() - 1) / (_request.frames + 1);
                    panel.label += fmt::format("   {:.2f}", float(frame) / Clip::FramesPerSecond);
                    panel.pictures.push_back(
                        FullFigure(Scenery::Of(Dressed(figure), clip.frames[frame], _library), _request.yaw));
                }
                panels.push_back(std::move(panel));
            }
        }
    }

    void Faces() {
        for (const auto& item : _library.items) {
            if (!item.face || !Matches(item)) continue;
            Outfit outfit = Dressed(_library.figures.at(item.figure));
            outfit.Wear(item);
            const Figure& figure = *outfit.figure;
            const View view{{_request.cell, _request.cell}, 0, 0, figure.nodes[figure.faceParent].position, 2.2f};
            Panel panel{Slug(item.name) + ": neutral", {_studio.Shoot(Standing(outfit), view)}};
            for (const auto& expression : item.face->expressions) {
                panel.label += ", " + expression.name;
                panel.pictures.push_back(_studio.Shoot(Standing(outfit, expression.frames.back()), view));
            }
            panels.push_back(std::move(panel));
        }
    }

    void Models() {
        for (const auto& model : _library.showpieces) {
            if (!Matches({model.name})) continue;
            const auto scenery = Scenery::Of(model, _library);
            panels.push_back({model.name});
            for (const Vector2& from : {Vector2(25, 25), Vector2(205, -25)}) {
                const View view{{_request.cell, _request.cell}, from.x, from.y};
                panels.back().pictures.push_back(_studio.Shoot(scenery, view.Around(scenery, 0.88f)));
            }
        }
    }

private:
    // Each filter must be met, by any one of its choices: "red,blue" and "hat" together take what
    // is red or blue and also a hat. Whole names are compared, so "hat" does not find "top hat",
    // and an empty filter list lets everything through. Split follows Slug, which therefore has to
    // leave commas alone.
    bool Matches(std::initializer_list<std::string_view> names) const {
        return std::ranges::all_of(_request.filters, [&](const std::string& filter) {
            const auto choices = Split(Slug(filter), ',');
            return std::ranges::any_of(names, [&](auto name) { return std::ranges::count(choices, Slug(name)) > 0; });
        });
    }

    bool Matches(const Item& item) const { return Matches({item.name, item.figure, NameOf(item.type), item.theme}); }

    // Puts on what the request names first and then fills only the item types still bare from the
    // mannequin, so the request wins. The outfit points at its figure, items and skin colour
    // without owning them, so the library must outlive it.
    Outfit Dressed(const Figure& figure) const {
        const Statement commandLine{.where = "command line"};
        Outfit outfit{.name = figure.name, .figure = &figure};
        for (const auto& item : _request.wear) _library.Dress(outfit, item, commandLine);
        const Outfit plain = _library.Mannequin(figure);
        for (const auto& worn : plain.items) {
            if (!outfit.On(worn.item->type)) outfit.Wear(*worn.item);
        }
        outfit.skin =
            _request.skin.empty() ? plain.skin : &Lookup(_library.palette, _request.skin, "colour", commandLine);
        return outfit;
    }

    Scenery Standing(const Outfit& outfit, const std::string& face = {}) const {
        return Scenery::Of(outfit, _library.repertoires.at(outfit.figure->name).stance, _library, face);
    }

    /// Over lines that mark the ground and the sides of the slot.
    Image FullFigure(const Scenery& scenery, float yaw) {
        const View view{{_request.cell * 3 / 4, _request.cell}, yaw, 0, {0, 2.8f, 0}, 6.2f};
        // The same scale as the camera's, so that the lines meet the figure: at a cell of 300, 300
        // / 6.2 is 48.4 pixels to a unit. The sides then stand 17 pixels in from the edges, and
        // the ground, y = 0 in the scene, is row 150 - 135 = 15.
        const float pixels = float(view.size.y) / view.height;
        const int side = view.size.x / 2 - int(SlotWidth / 2 * pixels),
                  ground = view.size.y / 2 - int(view.centre.y * pixels);
        Image picture(view.size.x, view.size.y, Color32::From(Paper));
        for (int x = side; x < view.size.x - side; ++x) picture.At(x, ground) = Color32::From(Guide);
        for (int y = ground; y < view.size.y; ++y)
            picture.At(side, y) = picture.At(view.size.x - 1 - side, y) = Color32::From(Guide);
        DrawOver(picture, _studio.Shoot(scenery, view), 0, 0);
        return picture;
    }

    void ItemOn(const Figure& figure, const Item& item) {
        Outfit outfit = Dressed(figure);
        outfit.Wear(item);
        // A hair accessory is shown with the library's first head accessory made for this very
        // figure, unless one is on already. Universal ones are not considered, and without a match
        // the item goes without.
        if (item.type == ItemType::HairAccessory && !outfit.On(ItemType::HeadAccessory)) {
            const auto hair = std::ranges::find_if(_library.items, [&](const Item& other) {
                return other.figure == figure.name && other.type == ItemType::HeadAccessory;
            });
            if (hair != _library.items.end()) outfit.Wear(*hair);
        }
        const Scenery scenery = Standing(outfit);
        Outfit alone = outfit;
        // Keeps the figure and its stance but drops the other items, so that the extent is
        // measured where the item sits when worn.
        alone.items = {{&item}};
        const Bounds extent = Standing(alone).Extent();
        // At least 1.6 units, and a margin of 1: an item 0.3 across is shown at 2.6, one 3 tall at
        // 4.
        const float span = std::max({extent.Size().x, extent.Size().y, extent.Size().z, 1.6f}) + 1;

        panels.push_back(
            {fmt::format("{}: {} triangles", Slug(item.name), Scenery::Of(item, _library).TriangleCount())});
        for (const float yaw : {-_request.yaw, -90.0f, 160.0f}) {
            panels.back().pictures.push_back(
                _studio.Shoot(scenery, {{_request.cell, _request.cell}, yaw, 8, extent.center, span}));
        }
    }

    const SheetRequest& _request;
    const Library& _library;
    Studio _studio;
};

}  // namespace

Image DrawSheet(const SheetRequest& request, const Library& library) {
    static const std::map<std::string, void (Photographer::*)()> Kinds{
        {"items", &Photographer::Items}, {"tiles", &Photographer::Tiles}, {"outfits", &Photographer::Outfits},
        {"clips", &Photographer::Clips}, {"faces", &Photographer::Faces}, {"models", &Photographer::Models}};
    Photographer photographer(request, library);
    (photographer.*Lookup(Kinds, request.kind, "sheet of", {.where = "command line"}))();
    // Arrange reads the first panel unchecked, so an empty result has to end here.
    if (photographer.panels.empty()) throw std::runtime_error("nothing matches");
    return Arrange(photographer.panels);
}

}  // namespace Content
