/*
 * Turns scenery into pictures with a transparent background by building a temporary scene in an
 * engine, rendering it over black and over white and working out the alpha from the difference.
 * Studio chooses the view for tiles and portraits and hands every shot to its Stage, which owns
 * the engine, a cache of textures and the last error that the engine logged. Such an error makes
 * the shot throw, once its scene has been removed.
 */
#include "content/tool/preview/studio.h"

#include <cmath>

#include "content/tool/output/bundles.h"
#include "engine/core/console.h"
#include "engine/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/io/resources.h"
#include "engine/scene/scene_object.h"

namespace Content {

namespace {

constexpr int TileSide = 256;
/// From where the wardrobe's camera stands (StageLayout in src/scenes/stage.h), so that nothing jumps when the live
/// figure takes the picture's place.
const View PortraitView{{540, 960}, 0, 0, {0, 2.4f, 0}, 9, 2 * std::atan(4.5f / 24) * RadToDeg};

std::shared_ptr<Mesh> ToMesh(Surface surface) {
    // The scene is built as a mirror image, and PlaceCamera mirrors the camera to match; changing
    // one alone would photograph the wrong side. The texture's v is turned over as well: 0.25
    // becomes 0.75.
    surface.Transform(MirrorX);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    for (const auto& vertex : surface.vertices) {
        positions.push_back(vertex.position);
        normals.push_back(vertex.normal);
        uvs.emplace_back(vertex.uv.x, 1 - vertex.uv.y);
    }
    Mesh::Indices indices;
    for (const auto& triangle : surface.triangles) indices.insert(indices.end(), triangle.begin(), triangle.end());

    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(0, std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

std::shared_ptr<Material> CopyOfMaterial(const std::string& path) {
    const auto base = Resources::Load<Material>(path);
    if (!base) throw std::runtime_error("the material " + path + " is missing from " + Paths().resources.string());
    return std::make_shared<Material>(*base);
}

/// Works out each pixel's alpha from how much of a white background shows through, compared with a black one.
Image Matte(Image onBlack, const Image& onWhite) {
    const Color32* white = onWhite.Pixels().data();
    for (auto& pixel : onBlack.Pixels()) {
        // Over black a pixel shows colour times alpha; over white it gains the uncovered part of
        // 255. Half-covered red reads (128, 0, 0) and (255, 127, 127): 127 shows through, so alpha
        // is 128, and 128 * 255 / 128 restores the red to 255. For a clear pixel the divisor is
        // raised from 0 to 1.
        const int through = (white->r - pixel.r + white->g - pixel.g + white->b - pixel.b) / 3;
        const int alpha = std::clamp(255 - through, 0, 255);
        const auto restore = [&](int value) { return std::uint8_t(std::min(value * 255 / std::max(alpha, 1), 255)); };
        pixel = {restore(pixel.r), restore(pixel.g), restore(pixel.b), std::uint8_t(alpha)};
        ++white;
    }
    return onBlack;
}

}  // namespace

View View::Around(const Scenery& scenery, float fill) const {
    Vector3 low(1e9f), high(-1e9f);
    const Quaternion toView = Inverse(Rotation());
    for (const auto& prop : scenery.props) {
        for (const auto& vertex : prop.surface.vertices) {
            low = glm::min(low, toView * vertex.position);
            high = glm::max(high, toView * vertex.position);
        }
    }
    // The tighter of height and width decides: in a square picture, scenery 3 wide and 2 high
    // needs 3, and a fill of 0.88 makes that 3.41. Perspective is not counted. The scenery must
    // have a vertex, or the bounds stay inside out.
    const float needed = std::max(high.y - low.y, (high.x - low.x) * float(size.y) / float(size.x));
    return {size, yaw, pitch, Rotation() * ((low + high) / 2.0f), needed / fill};
}

class Studio::Stage {
public:
    explicit Stage(const Artwork& artwork) : _artwork(artwork) {
        _listening = Console::MessageLogged().Add([this](const auto& text, const auto&, LogType type) {
            if (type != LogType::Log && type != LogType::Warning) _engineError = text;
        });
    }
    // The listener holds this object's address, so it has to go before the members do.
    ~Stage() { Console::MessageLogged().Remove(_listening); }

    Image Shoot(const Scenery& scenery, const View& view) {
        const auto root = SceneObject::Create("Scenery");
        for (const auto& prop : scenery.props) {
            const auto object = SceneObject::Create("Prop", &root->GetTransform());
            object->AddComponent<MeshFilter>(ToMesh(prop.surface));
            object->AddComponent<MeshRenderer>()->SetSharedMaterial(MaterialOf(prop));
        }
        const auto camera = PlaceCamera(view, root);
        const auto target = std::make_shared<RenderTarget>(2 * view.size.x, 2 * view.size.y, 24);
        camera->SetTargetTexture(target);
        const auto drawOn = [&](const Color& background) {
            camera->backgroundColor = background;
            camera->Render();
            return Graphics::ReadPixels(target);
        };
        // Each call sets its own background and returns its own pixels, so the order in which the
        // two arguments are evaluated, which C++ leaves open, does not matter. Drawing at double
        // size and halving smooths the edges.
        auto image = Matte(drawOn(Color::Black), drawOn(Color::White)).Halved();
        image.BleedColors();
        // Comes before the throw, so that a shot with an engine error still clears its scene. The
        // exchange empties the error, so the next shot starts without it.
        DestroyNow(root);
        if (!_engineError.empty()) throw std::runtime_error("cannot draw: " + std::exchange(_engineError, {}));
        return image;
    }

private:
    static Ref<Camera> PlaceCamera(const View& view, const Ref<SceneObject>& parent) {
        // The distance at which the field of view spans the height: for the portrait, 4.5 / (4.5 /
        // 24) = 24. Its clip planes then lie at 12 and 48, so anything more than 12 in front of
        // the centre would be cut off.
        const float distance = view.height / 2 / std::tan(view.fieldOfView / 2 * DegToRad);
        const Vector3 back = view.Rotation() * Axis::Forward;
        const auto object = SceneObject::Create("Camera", &parent->GetTransform());
        object->GetTransform().SetPosition(Mirrored(view.centre + back * distance));
        object->GetTransform().SetRotation(LookRotation(Mirrored(-back)));
        const auto camera = object->AddComponent<Camera>();
        camera->fieldOfView = view.fieldOfView;
        camera->nearClipPlane = distance / 2;
        camera->farClipPlane = distance * 2;
        return camera;
    }

    std::shared_ptr<Material> MaterialOf(const Prop& prop) {
        // Equal markup is drawn once and its texture shared from then on. Empty markup leaves a
        // null texture, which both branches below allow for.
        auto& texture = _textures[prop.markup];
        if (!texture && !prop.markup.empty()) texture = std::make_shared<Texture>(DrawPrint(prop.markup, _artwork));
        if (!prop.colour) {
            auto material = CopyOfMaterial("SpecialMaterials/Decoration");
            material->SetMainTexture(texture ? texture : Texture::Black());
            return material;
        }
        auto material = CopyOfMaterial("PhysicalMaterials/" + prop.colour->shader);
        material->SetMainColor(prop.colour->value);
        if (texture) material->SetTexture("_PaintMap", texture);
        if (prop.colour->value.a < 0.99f) {
            constexpr float SourceAlpha = 5, OneMinusSourceAlpha = 10;
            material->SetFloat("_SrcBlend", SourceAlpha);
            material->SetFloat("_DstBlend", OneMinusSourceAlpha);
            material->SetFloat("_ZWrite", 0);
            material->EnableKeyword("_ALPHABLEND_ON");
            material->SetRenderQueue(3000);
        }
        return material;
    }

    const Artwork& _artwork;
    Subscription _listening;
    std::string _engineError;
    // Declared before the textures, which are therefore destroyed while the engine still exists.
    Engine _engine{
        {.folders = Folders::BesideProgram(std::filesystem::temp_directory_path() / "avatar-content"), .seed = 1}};
    std::map<std::string, std::shared_ptr<Texture>> _textures;
};

Studio::Studio(const Library& library) : _library(library), _stage(std::make_unique<Stage>(library.artwork)) {}

Studio::~Studio() = default;

Image Studio::Shoot(const Scenery& scenery, const View& view) { return _stage->Shoot(scenery, view); }

Image Studio::Thumbnail(const Item& item) {
    View view{{TileSide, TileSide}, -18, 12};
    Scenery scenery = Scenery::Of(item, _library);
    if (item.type == ItemType::Cape) view.yaw = 162;
    if (item.type == ItemType::Head || item.type == ItemType::Torso) view = {view.size, -10, 4};
    if (item.type == ItemType::NeckAccessory || item.type == ItemType::Waist) view.pitch = 22;
    if (item.type == ItemType::HandAccessory) {
        // Long things fill a square best along its diagonal.
        for (auto& prop : scenery.props) prop.surface.Transform(Trs({}, FromEuler({0, 0, -28})));
    }
    // Fitted last, because the turn above and the chosen direction both change what has to fit.
    return Shoot(scenery, view.Around(scenery, 0.88f));
}

// The view is fixed and not fitted with Around, so figures keep their relative sizes.
Image Studio::Portrait(const Outfit& outfit) {
    return Shoot(Scenery::Of(outfit, _library.repertoires.at(outfit.figure->name).stance, _library), PortraitView);
}

}  // namespace Content
