/*
 * Packs parts, pictures, expressions and stickers into the files that the player loads. Most
 * functions here collect named files and hand them to Zip, with meshes going through a GltfWriter
 * first; CommonPartFile returns its glTF file bare. File names come from design ids, image numbers
 * and StickerNames, and the BLDX writer uses the same sources, so a change to one needs the other.
 * Nothing is kept between calls.
 */
#include "content/tool/output/bundles.h"

#include <set>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "content/tool/output/archive.h"
#include "content/tool/output/gltf_writer.h"
#include "content/tool/work.h"

namespace Content {

namespace {

constexpr int PrintSide = 384;
constexpr int StickerIdBlock = 93;
/// Lifts a sticker clear of the brick that it is stuck to.
constexpr float StickerThickness = 0.004f;

// A rigid part hangs directly below the root. A flex part also gets a chain of nodes, Rig,
// Skeleton, Bone0, Bone1 and so on, with its mesh skinned to the bones.
Bytes PartFile(const Part& part) {
    GltfWriter file(std::to_string(part.design));
    const auto& joints = part.body.joints;
    if (joints.empty()) {
        file.AddPart(GltfWriter::Root, part);
        return file.Finish();
    }
    std::vector<int> bones;
    int parent = file.AddNode(file.AddNode(GltfWriter::Root, "Rig"), "Skeleton");
    for (std::size_t i = 0; i < joints.size(); ++i) {
        // Joints are measured from the part's origin but a node from its parent, so the previous
        // joint is subtracted. Joints at heights 0, 0.3 and 0.5 give offsets of 0, 0.3 and 0.2.
        parent = file.AddNode(parent, fmt::format("Bone{}", i), {joints[i] - (i > 0 ? joints[i - 1] : Vector3())});
        bones.push_back(parent);
    }
    // Bones and joints share one order, which is also the order of the weights from InfluenceAt.
    // The function refers to `part` and may only be called while that lives.
    const GltfWriter::Skin skin{file.AddSkin(bones, joints),
                                [&](const Vector3& point) { return part.InfluenceAt(point); }};
    file.AddPart(GltfWriter::Root, part, {}, &skin);
    return file.Finish();
}

// Boxes and balls go into the first list and tubes into the second.
std::string CollisionXml(const Part& part) {
    std::string solids, tubes;
    for (const auto& shape : part.body.collision) {
        // The XML has no scale, so the frame's scale is worked into the size. It takes half sizes:
        // an edge of 0.5 scaled by 3 is written as 0.75.
        const Vector3 half = shape.size * ScaleOf(shape.frame) / 2.0f, place = shape.frame[3];
        const Quaternion rotation = RotationOf(shape.frame);
        const Vector3 axis = glm::axis(rotation);
        const auto centre = fmt::format(R"(tx="{:.4f}" ty="{:.4f}" tz="{:.4f}")", place.x, place.y, place.z);
        const auto turn = fmt::format(R"(angle="{:.3f}" ax="{:.4f}" ay="{:.4f}" az="{:.4f}")",
                                      glm::angle(rotation) * RadToDeg, axis.x, axis.y, axis.z);
        switch (shape.kind) {
            case CollisionShape::Kind::Box:
                solids += fmt::format(R"(<Box sX="{:.4f}" sY="{:.4f}" sZ="{:.4f}" {} {}/>)", half.x, half.y, half.z,
                                      turn, centre);
                break;
            case CollisionShape::Kind::Ball:
                // A ball uses only the first size and has no need of a rotation.
                solids += fmt::format(R"(<Sphere radius="{:.4f}" {}/>)", half.x, centre);
                break;
            case CollisionShape::Kind::Tube:
                // The first two sizes of a tube are its outer and inner diameters, halved here
                // into radii.
                tubes += fmt::format(R"(<Tube outerRadius="{:.4f}" innerRadius="{:.4f}" length="{:.4f}" {} {}/>)",
                                     half.x, half.y, half.z, turn, centre);
                break;
        }
    }
    return fmt::format("<PLIXPrimitive><Collision>{}</Collision><CollisionAdd>{}</CollisionAdd></PLIXPrimitive>\n",
                       solids, tubes);
}

Bytes SingleShell(const std::string& name, const Surface& surface) {
    GltfWriter file(name);
    file.SetMesh(file.AddNode(GltfWriter::Root, "Shell"), surface);
    return file.Finish();
}

}  // namespace

Image DrawPrint(std::string_view markup, const Artwork& artwork) {
    return Rasterise(artwork.Document(markup), PrintSide);
}

Bytes BrickBundle(const Part& part) {
    const auto id = std::to_string(part.design);
    // All values are strings, even the flag.
    const nlohmann::json info{{"ItemId", id}, {"Name", part.name}, {"IsFoil", part.isFoil ? "true" : "false"}};
    return Zip({{id + ".glb", PartFile(part)}, {id + "_meta", CollisionXml(part)}, {"partinfo.json", info.dump()}});
}

Bytes DecorationBundle(const Brick& brick, const Artwork& artwork) {
    std::vector<NamedFile> files;
    std::set<int> drawn;
    for (const auto& piece : brick.pieces) {
        for (const auto& print : piece.decorations) {
            // Pieces may share an image. It is drawn once, from the first markup that has its
            // number, so that no file name appears twice in the archive.
            if (!drawn.insert(print.image).second) continue;
            files.push_back({fmt::format("{}.png", print.image), DrawPrint(print.markup, artwork).EncodePng()});
        }
    }
    return Zip(files);
}

// Packs the neutral face, the frames of the expressions, and a recipe that says how to play them.
Bytes ExpressionBundle(const Face& face, const Figure& figure, const Artwork& artwork) {
    // The player takes the very first frame for the neutral face.
    std::vector<NamedFile> files{{"blink.0.png", DrawPrint(face.neutral, artwork).EncodePng()}};
    std::string recipe = "<ExpressionRecipe>\n";
    for (const auto& expression : face.expressions) {
        // Frames count from 1, which keeps blink.0.png free for the neutral face even when there
        // is a blink expression.
        for (int number = 1; const auto& frame : expression.frames) {
            const auto picture = DrawPrint(frame, artwork).EncodePng();
            files.push_back({fmt::format("{}.{}.png", expression.name, number), picture});
            // The share poses of this figure ask for both spellings.
            if (figure.paintedFace && expression.name == "surprised")
                files.push_back({fmt::format("suprised.{}.png", number), picture});
            ++number;
        }
        recipe += fmt::format(
            "  <Expression name=\"{}\"><ChancePerSec>{}</ChancePerSec><SampleReverse>true</SampleReverse>"
            "<WaitTimeOnMiddle>{}</WaitTimeOnMiddle><TargetFPS>{}</TargetFPS></Expression>\n",
            expression.name, expression.chancePerSecond, expression.hold, expression.framesPerSecond);
    }
    // Which of them suit each pose of a share picture.
    for (const auto& pose : face.sharePoses) {
        recipe += fmt::format("  <SharePose name=\"{}\">", pose.pose);
        for (const auto& [expression, place] : pose.expressions)
            recipe += fmt::format("<Show expression=\"{}\" at=\"{}\"/>", expression, place);
        recipe += "</SharePose>\n";
    }
    files.push_back({"recipe.xml", recipe + "</ExpressionRecipe>\n"});
    return Zip(files);
}

// The file has no mesh. It only carries the settings of the cloth, as extras on its root node.
Bytes CapeClothBundle(int design) {
    const auto name = fmt::format("capecloth.{}", design);
    const nlohmann::json cloth{{"stretchingStiffness", 1},
                               {"bendingStiffness", 0.4},
                               {"damping", 0.25},
                               {"friction", 0.2},
                               {"useGravity", true},
                               {"worldVelocityScale", 0.3},
                               {"worldAccelerationScale", 0.5}};
    GltfWriter file(name);
    file.SetExtras(GltfWriter::Root, {{"cloth", cloth}});
    return Zip({{name + ".glb", file.Finish()}});
}

// The uuid and the design are derived from the image name, so `image` has to stay declared before
// them. The first sticker of sheet 12 is called 12_1.
StickerNames::StickerNames(const Showpiece& model, std::size_t index)
    : image(fmt::format("{}_{}", model.sheet, index + 1)),
      uuid(GuidOf("sticker/" + image)),
      design(IdInBlock(StickerIdBlock, image)) {}

Surface StickerSurface(const Sticker& sticker) {
    Surface square{.triangles = {{0, 1, 2}, {0, 2, 3}}};
    // The corners run counterclockwise from the bottom left as seen from the front, so the
    // triangles face +z. Texture coordinates grow downwards: (0, 1) with size 2 lands at (-1, -1).
    for (const Vector2& uv : {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)}) {
        square.Add({{(uv.x - 0.5f) * sticker.size, (0.5f - uv.y) * sticker.size, StickerThickness}, Axis::Forward, uv});
    }
    return square;
}

// A sticker gets three files: its picture, the flat square under its design id, and the square in
// its place on the model under its uuid.
Bytes StickerSheetBundle(const Showpiece& model, const Artwork& artwork) {
    std::vector<NamedFile> files;
    std::string rotations;
    for (std::size_t i = 0; i < model.stickers.size(); ++i) {
        const StickerNames names(model, i);
        const auto dieCut = std::to_string(names.design);
        auto surface = StickerSurface(model.stickers[i]);
        files.push_back({names.image + ".png", DrawPrint(model.stickers[i].markup, artwork).EncodePng()});
        files.push_back({dieCut + ".glb", SingleShell(dieCut, surface)});
        // Moves the same surface in place, so the flat file has to be written before this.
        surface.Transform(model.stickers[i].frame);
        files.push_back({names.uuid + ".glb", SingleShell(names.uuid, surface)});
        // Stickers count from 1 here, as they do in the image names.
        rotations += fmt::format(R"(<rotation sheet="{}" sticker="{}">0</rotation>)", model.sheet, i + 1);
    }
    files.push_back({"rotations.xml", "<rotations>" + rotations + "</rotations>\n"});
    return Zip(files);
}

Bytes CommonPartFile(const std::string& kind, const Surface& surface) {
    GltfWriter file(kind);
    file.SetMesh(GltfWriter::Root, surface);
    return file.Finish();
}

}  // namespace Content
