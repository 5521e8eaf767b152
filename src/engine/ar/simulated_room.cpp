#include "engine/ar/simulated_room.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/ar/room_furniture.h"
#include "engine/graphics/graphics.h"

namespace Kiro::SimulatedRoom {

namespace {

/// From the room's own space, which starts in the middle of the floor.
constexpr Vector3 ToSession{0, -1.15f, 0};

Vector2 OnCircle(float turns) { return {std::sin(turns * 2 * Pi), std::cos(turns * 2 * Pi)}; }

/// A sunflower's spiral: even, yet without rows.
std::vector<Vector3> Scattered(const Vector3& centre, float radius, int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const Vector2 offset = OnCircle(float(i) * 0.381966f) * radius * std::sqrt((float(i) + 0.5f) / float(count));
        points.push_back(centre + Vector3(offset.x, 0, offset.y));
    }
    return points;
}

std::vector<Surface> Survey() {
    Surface table{{1, {TableTop + ToSession}}, Scattered(TableTop + ToSession, TableRadius * 0.9f, 40)};
    constexpr int Sides = 32;
    for (int i = 0; i < Sides; ++i) table.plane.polygon.push_back(OnCircle(float(i) / Sides) * TableRadius);

    constexpr float Reach = HalfWidth - 0.4f;  // Furniture stands along the walls.
    Surface floor{{2, {ToSession}, {{-Reach, -Reach}, {-Reach, Reach}, {Reach, Reach}, {Reach, -Reach}}},
                  Scattered(ToSession, Reach, 220)};
    std::erase_if(floor.landmarks,
                  [&](const Vector3& point) { return table.plane.Raycast({{}, Normalized(point)}).has_value(); });
    return {table, floor};
}

}  // namespace

std::span<const Surface> Surfaces() {
    static const std::vector<Surface> surfaces = Survey();
    return surfaces;
}

ArLightEstimate Daylight() { return {0.9f, Color::FromHex(0xfff8ee), Normalized({0.4f, -0.75f, 0.5f})}; }

Picture::Picture()
    : _mesh(BuildFurniture()), _paint(Material::Create("AR/SimulatedRoom")), _shade(Material::Create("AR/Shadow")) {
    _paint->SetVector("_Daylight", {Daylight().direction, 0});
    _shade->SetColor("_ShadowColor", Color::FromHex(0x3a2030, 0.36f));
}

std::shared_ptr<TextureSource> Picture::Take(const ArFrame& frame, Vector2Int size, bool turning) {
    const View view{frame.cameraPose.rotation, frame.fieldOfView, size};
    if (view.size != _view.size) _target = std::make_shared<RenderTarget>(size.x, size.y, 24);
    const bool moved = std::exchange(_view, view) != view;
    if (moved || turning) {
        _smoothing.reset();
        _smooth = false;
    }

    // Smooth edges take four times the pixels, which is for a device at rest. On a screen that is drawn every frame,
    // they replace the quick picture a band a frame, so that no frame pays for all of them; a picture that is drawn
    // only when asked for gets them at once.
    if (turning) {
        Draw(_target);
    } else if (!Graphics::DrawsEveryFrame()) {
        if (!_smooth) Smooth(SmoothingBands);
    } else if (moved || !_drawn) {
        Draw(_target);
    } else if (!_smooth) {
        Smooth(1);
    }
    _drawn = true;
    return _target;
}

void Picture::Smooth(int bands) {
    const Vector2Int view = _view.size;
    if (!_smoothing) {
        // The quick picture's depth is wanted again only once the device moves.
        _target->ReleaseDepth();
        _smoothing = Smoothing{nullptr, 0};
    }
    for (int& band = _smoothing->bands; bands > 0 && band < SmoothingBands; --bands, ++band) {
        const int from = view.y * band / SmoothingBands, to = view.y * (band + 1) / SmoothingBands;
        if (to == from) continue;
        const Vector2Int size(view.x * 2, (to - from) * 2);
        auto& large = _smoothing->band;
        if (!large || large->Height() != size.y) {
            large = std::make_shared<RenderTarget>(size.x, size.y, 24);
            large->filterMode = FilterMode::Bilinear;
        }
        // The whole view at twice the size, slid down so that this band's rows land on the target.
        Draw(large, PixelRect{0, -2 * from, size.x, view.y * 2});
        Graphics::BlitInto(large, _target, PixelRect{0, from, view.x, to - from});
    }
    if (_smoothing->bands < SmoothingBands) return;
    _smoothing.reset();
    _smooth = true;
}

void Picture::Draw(const std::shared_ptr<RenderTarget>& target, std::optional<PixelRect> viewport) const {
    const float aspect = float(_view.size.x) / float(_view.size.y);
    Graphics::DrawOptions options{
        .target = target,
        .localToWorld = Trs(ToSession, {}),
        .worldToCamera = Inverse(Trs({}, _view.rotation, {1, 1, -1})),
        .projection = glm::perspectiveRH_NO(_view.fieldOfView * DegToRad, aspect, 0.1f, 10.0f),
        .viewport = viewport};
    Graphics::Clear(target, Color::Black);
    Graphics::DrawMesh(*_mesh, *_paint, options);
    options.subMesh = 1;
    Graphics::DrawMesh(*_mesh, *_shade, options);
}

}  // namespace Kiro::SimulatedRoom
