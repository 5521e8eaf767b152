/*
 * Loads an outline font, shapes lines of text with HarfBuzz and renders single glyphs with
 * FreeType. Both work on the same file, so the glyph ids that ShapeLine returns are those that
 * Rasterise takes. Shaping divides lengths by the units per em, which frees them of any pixel
 * size, while rendering is given its size on each call.
 */
#include "engine/ui/drawing/font.h"

#include <ft2build.h>
#include <hb-ot.h>
#include <hb.h>

#include <cmath>

#include FT_FREETYPE_H

#include "engine/io/resources.h"

namespace Kiro {

/// FreeType and HarfBuzz both read the file in place.
struct Font::Faces {
    Bytes file;
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;

    // This body runs before the file's bytes are destroyed, which both libraries still point into.
    // Closing the FreeType library frees its face as well.
    ~Faces() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }
};

Font::Font() : _faces(std::make_unique<Faces>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadResource(std::string_view path) {
    auto file = Resources::Read(path, {".otf", ".ttf"});
    if (!file) return nullptr;
    std::shared_ptr<Font> font(new Font);
    Faces& faces = *font->_faces;
    faces.file = std::move(*file);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(faces.file.data());
    if (FT_Init_FreeType(&faces.library) ||
        FT_New_Memory_Face(faces.library, bytes, FT_Long(faces.file.size()), 0, &faces.outlines) ||
        !FT_IS_SCALABLE(faces.outlines)) {
        return nullptr;
    }

    hb_blob_t* blob = hb_blob_create(faces.file.data(), unsigned(faces.file.size()), HB_MEMORY_MODE_READONLY, {}, {});
    hb_face_t* face = hb_face_create(blob, 0);
    faces.shaper = hb_font_create(face);
    // The font holds a reference to the face, and the face to the blob, so both can be let go
    // here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);

    if (hb_position_t height = 0; hb_ot_metrics_get_position(faces.shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &height)) {
        font->_capHeight = float(height) / faces.outlines->units_per_EM;
    }
    return font;
}

std::vector<Font::Glyph> Font::ShapeLine(std::string_view text) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(buffer.get(), text.data(), int(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(_faces->shaper, buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const float unit = 1.0f / _faces->outlines->units_per_EM;
    std::vector<Glyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // A cluster is a byte offset into the text, so it finds the first byte directly. With 1000
        // units per em, an advance of 500 becomes 0.5.
        glyphs.push_back({infos[i].codepoint, text[infos[i].cluster], float(places[i].x_advance) * unit,
                          Vector2(places[i].x_offset, places[i].y_offset) * unit});
    }
    return glyphs;
}

// The transform and size stay set on the font's one face, so calls for the same font must not
// overlap. FreeType counts in 64ths: a shift of 0.25 becomes 16. At 72 dpi a point is a pixel.
Font::Bitmap Font::Rasterise(std::uint32_t glyph, float pixelSize, float shift) const {
    const FT_Face face = _faces->outlines;
    FT_Vector offset{std::lround(shift * 64), 0};
    FT_Set_Transform(face, nullptr, &offset);
    // Light hinting moves only horizontal edges, which keeps the spacing that the shaper worked out.
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * 64), 72, 72) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) {
        return {};
    }

    const FT_Bitmap& source = face->glyph->bitmap;
    const int width = int(source.width), height = int(source.rows);
    Bitmap bitmap{Image(width, height), {face->glyph->bitmap_left, face->glyph->bitmap_top - height}};
    for (int y = 0; y < height; ++y) {
        // FreeType's rows run from the top down here and the image's from the bottom up, so a y of
        // 0 reads the last row.
        const unsigned char* row = source.buffer + std::ptrdiff_t(height - 1 - y) * source.pitch;
        for (int x = 0; x < width; ++x) bitmap.image.At(x, y) = {255, 255, 255, row[x]};
    }
    return bitmap;
}

}  // namespace Kiro
