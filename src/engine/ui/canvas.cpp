/*
 * Turns the graphics below each canvas into one mesh and gets it onto the screen. UpdateAll comes
 * first: it fits overlays to the screen, with the scale from a CanvasScaler, and repeats the
 * layouts until they settle. Repaint then collects quads from the graphics and passes them to the
 * canvas mesh. Overlays are repainted and drawn by DrawOverlays, world canvases are repainted when
 * a camera is about to render them. CanvasGroup adds up fading and input switches along the
 * hierarchy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/active_set.h"
#include "engine/ui/drawing/glyph_atlas.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/layout/layouts.h"

namespace Kiro {

namespace {

/// Nested layouts settle a level in each pass. The limit stops two that contradict each other.
constexpr int MostLayoutPasses = 8;

float PixelsPerWorldUnit(const Camera& camera, const Vector3& where) {
    const Vector4 clip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix() * Vector4(where, 1);
    // Clip space is 2 units high, hence the half. With a projection factor of 1, a w of 10 and
    // 1000 pixels of height, a unit covers 1 / 10 * 1000 / 2 = 50 pixels. The lower limit on w
    // avoids a division by zero or a negative size behind the camera.
    return camera.ProjectionMatrix()[1].y / std::max(clip.w, 1e-3f) * camera.GetPixelRect().height / 2;
}

}  // namespace

Canvas::Canvas(CanvasMode mode) : _mode(mode), _mesh(std::make_unique<CanvasMesh>()) {}

Canvas::Canvas(const Canvas& original)
    : Renderer(original),
      worldCamera(original.worldCamera),
      takesInput(original.takesInput),
      _mode(original._mode),
      _mesh(std::make_unique<CanvasMesh>()) {
    // The base class has copied the original's materials, but this canvas starts with an empty
    // mesh of its own. Repaint fills both.
    sharedMaterials.clear();
}

Canvas::~Canvas() = default;

void Canvas::OnEnable() {
    // An overlay is not enabled as a renderer, because DrawOverlays draws it after its own order.
    if (_mode == CanvasMode::World) Renderer::OnEnable();
    ActiveSet<Canvas>::Add(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    ActiveSet<Canvas>::Remove(this);
    _mesh->Update({});
    sharedMaterials.clear();
}

void Canvas::FitToScreen() {
    RectTransform* rect = RectTransform::From(GetTransform());
    if (_mode != CanvasMode::Overlay || !rect) return;
    // A canvas inside another keeps the place its rectangle has there. The search starts at the
    // parent, as it would otherwise find this canvas itself.
    if (rect->Parent() && rect->Parent()->Owner().GetComponentInParent<Canvas>()) return;

    const auto scaler = Owner().GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : 1;
    const Vector2 screen = glm::max(Screen().Size(), Vector2(1));
    const Vector3 center(screen * 0.5f, 0);
    // Leaves a fitting rectangle untouched, so its transforms do not go stale in every frame. A
    // screen of 1080 x 1920 at scale 2 asks for a size of 540 x 960 and a center at (540, 960).
    if (rect->Size() == screen / scale && rect->LocalScale() == Vector3(scale) && rect->Position() == center) return;
    rect->Place(Anchor::Center, {}, screen / scale);
    rect->SetLocalScale(Vector3(scale));
    rect->SetRotation({});
    rect->SetPosition(center);
}

void Canvas::UpdateAll() {
    // Goes first, since layouts may depend on the size of the canvas.
    for (const Ref<Canvas>& canvas : ActiveSet<Canvas>::All()) canvas->FitToScreen();
    bool changed = true;
    for (int pass = 0; changed && pass < MostLayoutPasses; ++pass) {
        changed = false;
        for (const Ref<Layout>& layout : ActiveSet<Layout>::All()) {
            // The result is gathered with |=, so one layout that moved something earns all of them
            // another pass.
            Shielded("a layout", [&] { changed |= layout->Update(); });
        }
    }
}

std::vector<Ref<Canvas>> Canvas::Overlays() {
    auto overlays = ActiveSet<Canvas>::All();
    std::erase_if(overlays, [](const Ref<Canvas>& canvas) { return canvas->_mode != CanvasMode::Overlay; });
    // Stable, so that canvases of equal order keep their sequence and do not swap places between
    // frames.
    std::ranges::stable_sort(overlays, {}, [](const Ref<Canvas>& canvas) { return canvas->sortingOrder; });
    return overlays;
}

void Canvas::DrawOverlays() {
    ShaderProperties overEverything;
    // Depth left behind by the cameras must not hide an overlay.
    overEverything.SetFloat("_ZTest", float(CompareFunction::Always));
    Graphics::DrawOptions options{.projection = Graphics::PixelProjection(Screen().Size()),
                                  .overrides = &overEverything};
    for (const Ref<Canvas>& canvas : Overlays()) {
        // A unit of an overlay's world is one pixel. Repainting must precede the loop, which reads
        // the materials it sets.
        canvas->Repaint(1);
        for (options.subMesh = 0; options.subMesh < std::ssize(canvas->sharedMaterials); ++options.subMesh) {
            Graphics::DrawMesh(*canvas->SharedMesh(), *canvas->sharedMaterials[options.subMesh], options);
        }
    }
}

void Canvas::OnWillRender(const Camera& camera) { Repaint(PixelsPerWorldUnit(camera, GetTransform().Position())); }

void Canvas::Repaint(float pixelsPerWorldUnit) {
    std::vector<Quad> quads;
    // The previous picture is a good guess at the size of this one and saves growing the list.
    quads.reserve(_mesh->QuadCount());
    WalkCanvas(*this, WalkFor::Drawing, [&](Graphic& graphic, const RectTransform& rect, const Surroundings& around) {
        if (graphic.color.a <= 0) return;
        Painter painter(quads, graphic, around, pixelsPerWorldUnit, _mode == CanvasMode::Overlay);
        if (painter.PixelsPerUnit() > 0) graphic.Paint(painter, rect.GetRect());
    });
    _mesh->Update(std::move(quads));
    _mesh->UpdateMaterials(sharedMaterials);
}

Ref<Camera> Canvas::EventCamera() const {
    if (worldCamera) return worldCamera;
    // The main camera is remembered and looked up again only once it is gone or inactive.
    if (!_mainCamera || !_mainCamera->Owner().IsActive()) _mainCamera = Camera::Main();
    return _mainCamera;
}

std::optional<Vector2> Canvas::ToScreen(const Vector3& world) const {
    if (_mode == CanvasMode::Overlay) return Vector2(world);
    const Ref<Camera> camera = EventCamera();
    // Without a camera the point is zero, so its z fails the test below and the answer is empty,
    // as for a point behind the camera.
    const Vector3 point = camera ? camera->WorldToScreenPoint(world) : Vector3();
    return point.z > 0 ? std::optional<Vector2>(point) : std::nullopt;
}

int Canvas::RebuildCount() const { return _mesh->RebuildCount(); }

std::shared_ptr<Mesh> Canvas::SharedMesh() const { return _mesh->GetMesh(); }

Renderer::Geometry Canvas::CurrentGeometry() const {
    // Without a mesh its bounds are a point, which should lie where the canvas is.
    return {.mesh = SharedMesh().get(), .localToWorld = SharedMesh() ? Matrix4() : GetTransform().LocalToWorld()};
}

float CanvasScaler::ScaleFactor() const {
    const Vector2 ratio = glm::max(Screen().Size(), Vector2(1)) / referenceResolution;
    // The smaller ratio keeps the whole reference visible. For 540 x 960 on a screen of 1080 x
    // 1440 the ratios are 2 and 1.5, and at 1.5 the canvas measures 720 x 960.
    if (!matchWidthOrHeight) return std::min(ratio.x, ratio.y);
    // Blends by exponents, so 0 and 1 give exactly one ratio. Ratios of 2 and 0.5 at a match of
    // 0.5 cancel out to 1.
    return std::pow(ratio.x, 1 - *matchWidthOrHeight) * std::pow(ratio.y, *matchWidthOrHeight);
}

void CanvasGroup::Effect::Include(const CanvasGroup& group) {
    // Clamped before multiplying, so no group can undo the fading of another: two at 0.5 give
    // 0.25.
    alpha *= Clamp01(group.alpha);
    interactable &= group.interactable;
    blocksPointer &= group.blocksPointer;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform) {
    // Starts from the effect of all ancestors. A disabled group adds nothing itself, but those
    // above it still count.
    Effect effect = transform.Parent() ? EffectOn(*transform.Parent()) : Effect{};
    const auto group = transform.Owner().GetComponent<CanvasGroup>();
    if (group && group->IsEnabled()) effect.Include(*group);
    return effect;
}

}  // namespace Kiro
