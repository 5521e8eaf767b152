/*
 * Carries what the AR device reports into the scene. Sessions start and stop the device by whether
 * any of them is enabled; once a frame UpdateAll moves the device on and then sets the cameras of
 * the active origins from the new frame. The origin's transform is the bridge between session
 * space and the world: raycasts go through it into session space and back, and anchors keep a pose
 * in session space and put it back into the world late in the frame. The two renderers rebuild
 * their meshes from the current frame before they are drawn.
 */
#include "engine/ar/ar.h"

#include <algorithm>

#include "engine/device/platform.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

namespace {

ArDevice& Tracker() { return *Platform().ar; }

// Relies on the order of the enum: Initializing and Tracking come last, so Ready or Unsupported do
// not count as a session.
bool IsInSession() { return ArSession::State() >= ArSessionState::Initializing; }

Mesh& Emptied(std::shared_ptr<Mesh>& mesh, const char* name) {
    if (!mesh) mesh = std::make_shared<Mesh>(name);
    mesh->Clear();
    return *mesh;
}

}  // namespace

ArSessionState ArSession::State() { return Tracker().State(); }

Routine ArSession::CheckAvailability() {
    // A check that is already under way is not asked for again, only waited for, one frame at a
    // time.
    if (State() == ArSessionState::None) Tracker().CheckAvailability();
    while (State() == ArSessionState::CheckingAvailability) co_await NextFrame();
}

std::optional<ArLightEstimate> ArSession::LightEstimate() { return Tracker().Frame().light; }

void ArSession::OnEnable() {
    ActiveSet<ArSession>::Add(this);
    // A second session that is enabled must not start the device again, since a start forgets what
    // was found.
    if (!IsInSession()) Tracker().Start();
}

void ArSession::OnDisable() {
    // Leaving the set first makes the test below see only the other sessions.
    ActiveSet<ArSession>::Remove(this);
    if (ActiveSet<ArSession>::All().empty()) Tracker().Stop();
}

Ref<ArOrigin> ArOrigin::Create(std::string name, Ref<Transform> parent) {
    const auto object = SceneObject::Create(std::move(name), parent);
    const auto eye = SceneObject::Create("AR Camera", object->GetTransform());
    eye->AddComponent<ArCameraBackground>();

    const auto origin = object->AddComponent<ArOrigin>();
    origin->camera = eye->AddComponent<Camera>();
    origin->camera->nearClipPlane = 0.05f;
    origin->camera->farClipPlane = 30;
    origin->camera->backgroundColor = Color::Black;
    object->AddComponent<ArRaycaster>();
    object->AddComponent<ArAnchorService>();
    object->AddComponent<ArFeaturePoints>();
    return origin;
}

void ArOrigin::UpdateAll(float seconds) {
    Tracker().Update(seconds);
    ActiveSet<ArOrigin>::ForEach([](ArOrigin& origin) { origin.FollowDevice(); });
}

void ArOrigin::OnEnable() {
    ActiveSet<ArOrigin>::Add(this);
    FollowDevice();
}

void ArOrigin::OnDisable() { ActiveSet<ArOrigin>::Remove(this); }

void ArOrigin::FollowDevice() {
    if (!camera || !IsInSession()) return;
    const ArFrame& frame = Tracker().Frame();
    camera->GetTransform().SetPosition(GetTransform().TransformPoint(frame.cameraPose.position));
    camera->GetTransform().SetRotation(GetTransform().Rotation() * frame.cameraPose.rotation);
    camera->fieldOfView = frame.fieldOfView;
}

std::shared_ptr<TextureSource> ArCameraBackground::BackdropImage() {
    return IsActiveAndEnabled() ? Tracker().CameraImage() : nullptr;
}

bool ArRaycaster::Raycast(Vector2 screenPoint, std::vector<ArHit>& hits) const {
    hits.clear();
    const auto origin = Owner().GetComponent<ArOrigin>();
    if (!origin || !origin->camera) return false;

    const Transform& session = GetTransform();
    // Planes are in session space, so the ray is brought there. Normalizing makes the distance
    // count in session units: under an origin scaled by 2, a plane 4 units away in the world is at
    // distance 2.
    const Ray ray{session.InverseTransformPoint(origin->camera->GetTransform().Position()),
                  Normalized(session.InverseTransformVector(origin->camera->ScreenPointToRay(screenPoint).direction))};
    for (const ArPlane& plane : Tracker().Frame().planes) {
        const std::optional<float> distance = plane.Raycast(ray);
        if (!distance) continue;
        const Pose pose{session.TransformPoint(ray.PointAt(*distance)), session.Rotation() * plane.pose.rotation};
        hits.push_back({pose, *distance, plane.id});
    }
    std::ranges::sort(hits, {}, &ArHit::distance);
    return !hits.empty();
}

void ArAnchor::OnEnable() {
    const auto& origins = ActiveSet<ArOrigin>::All();
    _origin = origins.empty() ? Ref<ArOrigin>() : origins.back();
    // An object that carries the origin has nothing to be held against.
    if (_origin && _origin->GetTransform().IsChildOf(GetTransform())) _origin = {};
    if (!_origin) return;
    const Transform& session = _origin->GetTransform();
    _inSession = {session.InverseTransformPoint(GetTransform().Position()),
                  Inverse(session.Rotation()) * GetTransform().Rotation()};
}

void ArAnchor::OnLateFrame() {
    if (!_origin) return;
    GetTransform().SetPosition(_origin->GetTransform().TransformPoint(_inSession.position));
    GetTransform().SetRotation(_origin->GetTransform().Rotation() * _inSession.rotation);
}

bool ArAnchorService::IsRunning() const { return IsActiveAndEnabled() && IsInSession(); }

void ArFeaturePoints::OnWillRender(const Camera& camera) {
    const Vector3 eye = GetTransform().InverseTransformPoint(camera.GetTransform().Position());
    const Quaternion facing = Inverse(GetTransform().Rotation()) * camera.GetTransform().Rotation();
    std::vector<Vector3> positions;
    std::vector<Vector2> corners, phases;
    Mesh::Indices indices;
    for (const Vector3& point : Tracker().Frame().featurePoints) {
        // Two triangles per square: the first point uses corners 0 to 3, the second 4, 5, 6 and 4,
        // 6, 7. They must be added before the corners, while the size is still the square's first
        // index.
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(std::uint32_t(positions.size()) + corner);
        // Grows with distance to look equally large: at 0.03, a point 2 m away gets a 6 cm square.
        const float size = pointSize * glm::distance(eye, point);
        for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            positions.push_back(point + facing * Vector3((corner - 0.5f) * size, 0));
            corners.push_back(corner);
            phases.emplace_back(point.x, point.z);
        }
    }
    Mesh& mesh = Emptied(_mesh, "Feature points");
    mesh.SetPositions(std::move(positions));
    mesh.SetUvs(0, std::move(corners));
    mesh.SetUvs(1, std::move(phases));
    mesh.SetTriangles(std::move(indices));
}

void ArPlaneRenderer::OnWillRender(const Camera&) {
    std::vector<Vector3> positions;
    Mesh::Indices indices;
    for (const ArPlane& plane : Tracker().Frame().planes) {
        const auto first = std::uint32_t(positions.size());
        for (const Vector2& corner : plane.polygon) {
            positions.push_back(plane.pose.position + plane.pose.rotation * Vector3(corner.x, 0, corner.y));
        }
        // A fan about the first corner, which needs a convex outline: with first = 4 and four
        // corners it gives 4, 5, 6 and 4, 6, 7. Fewer than three corners give no triangle.
        for (std::uint32_t i = first + 2; i < positions.size(); ++i) indices.insert(indices.end(), {first, i - 1, i});
    }
    Mesh& mesh = Emptied(_mesh, "Planes");
    mesh.SetPositions(std::move(positions));
    mesh.SetTriangles(std::move(indices));
}

}  // namespace Kiro
