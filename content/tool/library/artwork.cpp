/*
 * Collects SVG fragments by id, composes them into documents, and draws documents into images.
 * `Artwork::Add` fills the pieces, `Layers` writes markup that refers to them, and `Document`
 * wraps such markup together with the pieces it needs; the result is text that `Rasterise` can
 * draw. `ReadSprites` is separate from the pieces: it cuts SVG files into standalone documents.
 * Mistakes come out as `SourceError`, with file and line where these are known.
 */
#include "content/tool/library/artwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include "content/tool/work.h"

namespace Content {

namespace {

std::string Where(std::string_view text, const std::string& fileName, std::ptrdiff_t offset) {
    // Lines count from 1, so the line is one more than the number of breaks before the offset.
    return fmt::format("{}:{}", fileName, 1 + std::ranges::count(text.substr(0, offset), '\n'));
}

pugi::xml_document ParseSvg(std::string_view text, const std::string& fileName) {
    pugi::xml_document document;
    // `load_buffer` copies the text, so the document does not depend on it afterwards.
    const auto result = document.load_buffer(text.data(), text.size());
    if (!result) throw SourceError(Where(text, fileName, result.offset) + ": " + result.description());
    return document;
}

std::string Markup(const pugi::xml_node& node) {
    std::ostringstream text;
    // Raw format adds no indentation or line breaks, which could show up as blanks in SVG text.
    node.print(text, "", pugi::format_raw);
    return std::move(text).str();
}

/// Cairo keeps its rows from the top, with alpha multiplied in.
Image ToImage(cairo_surface_t* surface) {
    // Cairo may hold back drawing; the pixels can be read directly only after a flush.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        // Flips the rows: with a height of 4, Cairo's row 0 goes to row 3 of the image.
        Color32* out = &image.At(0, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            // Cairo stores a pixel as one 32-bit number in the machine's byte order, so the shifts
            // below work on any machine. Copying it avoids reading bytes through a pointer of
            // another type.
            std::memcpy(&argb, row + 4 * x, 4);
            const std::uint32_t alpha = argb >> 24;
            // Such a pixel has no colour to recover, and the division below would be by 0.
            if (alpha == 0) continue;
            const auto channel = [&](int shift) {
                // Divides alpha out again, rounding to nearest: with alpha 128, a stored 64
                // becomes (64*255 + 64) / 128 = 128.
                return std::uint8_t(((argb >> shift & 255) * 255 + alpha / 2) / alpha);
            };
            out[x] = {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
        }
    }
    return image;
}

}  // namespace

void Artwork::Add(std::string_view svg, const std::string& fileName) {
    const auto document = ParseSvg(svg, fileName);
    // Ids further down, such as inside a group, are not pieces of their own; they stay part of the
    // markup of their piece.
    for (const auto& found : document.select_nodes("/svg/*[@id] | /svg/defs/*[@id]")) {
        const std::string id = found.node().attribute("id").value();
        // `emplace` never replaces an entry, so an id used twice is an error even when the two are
        // in different files.
        if (!_pieces.emplace(id, Markup(found.node())).second) {
            throw SourceError(Where(svg, fileName, found.node().offset_debug()) + ": the id '" + id + "' is taken");
        }
    }
}

// Layers are drawn in the order written, later ones on top. Since `+` separates layers before
// anything else is read, a position cannot contain a sum with `+`.
std::string Artwork::Layers(std::string_view layers, const Palette& palette, const Arguments& user) const {
    std::string markup;
    for (const auto& layer : Split(layers, '+')) {
        // The position is cut off first, then the colour: `star:red@50,40` gives `star`, `red` and
        // `50,40`.
        const auto placed = Split(layer, '@'), tinted = Split(placed[0], ':');
        if (tinted[0] == "none") continue;
        // Called only for its error: a `use` of an unknown id would simply draw nothing.
        Lookup(_pieces, tinted[0], "SVG piece", user.statement);
        markup += fmt::format("<use href='#{}'", tinted[0]);
        if (tinted.size() > 1) {
            const auto hex = Color::Parse(tinted[1]);
            const auto tint = Color32::From(hex ? *hex : Lookup(palette, tinted[1], "colour", user.statement).value);
            // Sets `color`, so the tint reaches only those parts of the piece that are painted
            // with `currentColor`.
            markup += fmt::format(" color='#{:02x}{:02x}{:02x}'", tint.r, tint.g, tint.b);
        }
        if (placed.size() > 1) {
            const auto n = user.Evaluate(placed[1]);
            if (n.size() < 2 || n.size() > 4)
                user.statement.Fail("'@' takes x,y and then a scale and a turn if wanted");
            // SVG applies the transforms from right to left: the centre of the canvas, 50,50,
            // moves to the origin, the piece is turned and scaled there, and then moved to x,y.
            // With `@30,40,0.5` the centre lands on 30,40 and the point 70,50 on 40,40.
            markup += fmt::format(" transform='translate({} {}) scale({}) rotate({}) translate(-50 -50)'", n[0], n[1],
                                  n.size() > 2 ? n[2] : 1, n.size() > 3 ? n[3] : 0);
        }
        markup += "/>";
    }
    return markup;
}

void Artwork::CollectUsed(std::string_view markup, std::set<std::string>& used) const {
    // Tries whatever follows a `#`, up to a quote or bracket, which finds both `href='#id'` and
    // `url(#id)`. Colours such as `#33201c` are tried as well, and dropped unless a piece has that
    // id.
    for (auto hash = markup.find('#'); hash != std::string_view::npos; hash = markup.find('#')) {
        markup.remove_prefix(hash + 1);
        const auto piece = _pieces.find(std::string(markup.substr(0, markup.find_first_of("'\")"))));
        // Pieces may use other pieces, hence the recursion. It goes on only for ids that are new
        // in `used`, so pieces that refer to each other do not loop forever.
        if (piece != _pieces.end() && used.insert(piece->first).second) CollectUsed(piece->second, used);
    }
}

std::string Artwork::Document(std::string_view markup) const {
    std::set<std::string> used;
    CollectUsed(markup, used);
    std::string definitions;
    // The set is sorted and free of duplicates, so the same markup and pieces give the same
    // document.
    for (const auto& id : used) definitions += _pieces.at(id);
    return fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' color='#33201c' fill='currentColor' "
        "stroke-linecap='round' stroke-linejoin='round'><defs>{}</defs>{}</svg>",
        definitions, markup);
}

Image Rasterise(std::string_view svg, int side) {
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr), g_object_unref);
    if (!handle) throw SourceError("not an SVG document");

    // A given side makes the picture square.
    RsvgRectangle area{0, 0, double(side), double(side)};
    if (side == 0) rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &area.width, &area.height);
    // Checked before the surface is created, while the sizes are still doubles, so the casts to
    // int cannot overflow.
    if (std::min(area.width, area.height) < 1 || std::max(area.width, area.height) > Image::MaxSide) {
        throw SourceError(fmt::format("a picture needs a width and a height of 1 to {} pixels", Image::MaxSide));
    }
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::round(area.width)), int(std::round(area.height))),
        cairo_surface_destroy);
    // Declared after the surface, and so destroyed before it.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(handle.get(), pen.get(), &area, nullptr)) {
        throw SourceError("an SVG document could not be drawn");
    }
    auto image = ToImage(surface.get());
    image.BleedColors();
    return image;
}

std::vector<SpriteSource> ReadSprites(const std::filesystem::path& folder) {
    std::vector<SpriteSource> sprites;
    for (const auto& file : FilesBelow(folder, ".svg")) {
        const auto text = ReadFile(file);
        // For `ui/icons.svg` below the folder this is `ui/icons`.
        const auto stem = file.lexically_relative(folder).replace_extension();
        const auto sheet = ParseSvg(text, file.string());
        const auto root = sheet.document_element();
        // A file without symbols is one sprite. The ending is appended, not replaced, so `a.b.svg`
        // becomes `a.b.png`.
        if (!root.child("symbol")) sprites.push_back({stem.string() + ".png", text, file.string()});

        for (const auto& symbol : root.children("symbol")) {
            pugi::xml_document single;
            auto svg = single.append_child("svg");
            // The symbol comes first, so its own `viewBox` wins, and the root only fills in what
            // is missing, such as the namespaces.
            for (const auto& owner : {symbol, root}) {
                for (const auto& attribute : owner.attributes()) {
                    if (!svg.attribute(attribute.name())) svg.append_copy(attribute);
                }
            }
            // Each sprite gets all the definitions, so that references to gradients and the like
            // still resolve once the symbol stands alone.
            for (const auto& definitions : root.children("defs")) svg.append_copy(definitions);
            for (const auto& child : symbol.children()) svg.append_copy(child);
            // The symbol `sword` in `ui/icons.svg` becomes `ui/icons/sword.png`.
            sprites.push_back({stem / (Files::SafeName(symbol.attribute("id").value()) + ".png"), Markup(svg),
                               Where(text, file.string(), symbol.offset_debug())});
        }
    }
    return sprites;
}

}  // namespace Content
