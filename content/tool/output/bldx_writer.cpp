/*
 * Writes an item or a showpiece as BLDX, an XML tree of bricks, parts and bones. Both Bldx
 * functions feed a BldxWriter, which builds the document as they go and numbers its elements in
 * the order they are added, and then ask it for the text. Design ids, image names and sticker
 * names have to match those inside the bundles.
 */
#include <sstream>

#include <fmt/ranges.h>
#include <pugixml.hpp>

#include "content/tool/output/bundles.h"
#include "content/tool/output/catalogue.h"

namespace Content {

namespace {

class BldxWriter {
public:
    explicit BldxWriter(const std::string& name) {
        auto root = _document.append_child("BLDX");
        Set(root, "versionMajor", "6");
        Set(root, "versionMinor", "0");
        Set(root, "name", name);
        _bricks = root.append_child("Bricks");
    }

    void AddBrick(const Brick& brick, const Matrix4& toModel) {
        auto element = Add(_bricks, "Brick");
        // The first piece lends its design to the whole brick, so a brick needs at least one
        // piece.
        Set(element, "designID", Identifier(brick.pieces.front().part->design));
        // A brief of 0 stands for no decoration, and the attribute is left out.
        if (const int brief = brick.Brief()) Set(element, "decorationBriefId", Identifier(brief));
        for (const auto& piece : brick.pieces) {
            std::vector<std::string> materials, decorations;
            for (const auto* colour : piece.colours)
                materials.push_back(fmt::format("{}:{}", colour->id, colour->shader));
            for (const auto& print : piece.decorations)
                decorations.push_back(fmt::format("{}:{}", print.image, print.surface));

            auto part = Add(element, "Part");
            Set(part, "designID", Identifier(piece.part->design));
            Set(part, "partType", piece.part->body.joints.empty() ? "Rigid" : "Flex");
            Set(part, "materials", fmt::to_string(fmt::join(materials, ",")));
            if (!decorations.empty()) Set(part, "decoration", fmt::to_string(fmt::join(decorations, ",")));
            for (const auto& bone : piece.Bones()) AddBone(part, toModel * bone);
        }
    }

    void AddSticker(const Showpiece& model, std::size_t index) {
        // The sheet's bundle derives its file names from the same model and index, which keeps the
        // two in step.
        const StickerNames names(model, index);
        auto brick = Add(_bricks, "Brick");
        Set(brick, "designID", Identifier(names.design));
        Set(brick, "uuid", names.uuid);
        auto part = Add(brick, "Part");
        Set(part, "designID", Identifier(names.design));
        Set(part, "partType", "Sticker");
        // Shell is the node that holds the mesh in the sticker's own glTF files.
        Set(part, "decoration", names.image + ":Shell");
        Set(part, "stickerSheetId", Identifier(model.sheet));
        AddBone(part, model.stickers[index].frame);
    }

    std::string Text(unsigned format) const {
        std::ostringstream text;
        _document.save(text, "  ", format);
        return std::move(text).str();
    }

private:
    static std::string Identifier(int id) { return fmt::format("{};{}", id, Revision); }
    static void Set(pugi::xml_node element, const char* name, const std::string& value) {
        element.append_attribute(name) = value.c_str();
    }

    pugi::xml_node Add(pugi::xml_node parent, const char* kind) {
        auto element = parent.append_child(kind);
        // Each kind counts from 0 on its own: the second Part gets 1, however many bones came
        // before it.
        element.append_attribute("refID") = _counts[kind]++;
        return element;
    }

    void AddBone(pugi::xml_node part, const Matrix4& frame) {
        std::vector<float> numbers;
        for (int axis = 0; axis < 4; ++axis) {
            // Writes the three axes and then the position, twelve numbers in all, without the
            // constant last row. Adding zero turns a negative zero into a plain one: -0.000001
            // rounds to -0 and is written as 0.
            for (int i = 0; i < 3; ++i) numbers.push_back(std::round(frame[axis][i] * 1e5f) / 1e5f + 0.0f);
        }
        Set(Add(part, "Bone"), "transformation", fmt::to_string(fmt::join(numbers, ",")));
    }

    pugi::xml_document _document;
    pugi::xml_node _bricks;
    std::map<std::string, int> _counts;
};

}  // namespace

std::string Bldx(const Item& item) {
    BldxWriter writer(item.name);
    // Shifts the bones so that they are measured from the origin of the item's first part.
    for (const auto& brick : item.bricks) writer.AddBrick(brick, Translation(-item.First().part->origin));
    // Without line breaks or indentation, since this text becomes a string inside the item's JSON
    // record.
    return writer.Text(pugi::format_raw);
}

std::string Bldx(const Showpiece& model) {
    BldxWriter writer(model.name);
    for (const auto& brick : model.bricks) writer.AddBrick(brick, {});
    for (std::size_t i = 0; i < model.stickers.size(); ++i) writer.AddSticker(model, i);
    return writer.Text(pugi::format_indent);
}

}  // namespace Content
