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
    if (std::exchange(_view, view) != view) _smoothed = false;

    // Smooth edges take four times the pixels, which is for a device at rest.
    if (turning) {
        Draw(_target);
        _smoothed = false;
    } else if (!std::exchange(_smoothed, true)) {
        const auto large = std::make_shared<RenderTarget>(size.x * 2, size.y * 2, 24);
        large->filterMode = FilterMode::Bilinear;
        Draw(large);
        Graphics::Blit(large, _target);
    }
    return _target;
}

void Picture::Draw(const std::shared_ptr<RenderTarget>& target) const {
    const float aspect = float(_view.size.x) / float(_view.size.y);
    Graphics::DrawOptions options{
        .target = target,
        .localToWorld = Trs(ToSession, {}),
        .worldToCamera = Inverse(Trs({}, _view.rotation, {1, 1, -1})),
        .projection = glm::perspectiveRH_NO(_view.fieldOfView * DegToRad, aspect, 0.1f, 10.0f)};
    Graphics::Clear(target, Color::Black);
    Graphics::DrawMesh(*_mesh, *_paint, options);
    options.subMesh = 1;
    Graphics::DrawMesh(*_mesh, *_shade, options);
}

}  // namespace Kiro::SimulatedRoom
