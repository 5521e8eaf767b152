/*
 * Turns a virtual camera inside the simulated room and reports what it finds there as an AR frame.
 * Start sizes the timers; then each Update of a running session reads the input, aims the camera
 * and scans the room, in that order, because the scan tests points against the rotation just
 * written to the frame. CameraImage draws from the same frame, so picture and tracking data agree.
 */
#include "engine/ar/simulated_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"

namespace Kiro {

namespace {

using enum ArSessionState;

/// The tangent of half the angle that the camera sees across the shorter side of the screen.
constexpr float HalfShortSide = 0.48f;
constexpr float DegreesPerSecond = 45;
constexpr float SteepestPitch = 85;

/// The same tangent for each side.
Vector2 HalfView() {
    const Vector2 size = Graphics::ScreenSize();
    // A screen of 1080 by 1920 gives 0.48 across and 0.48 * 1920 / 1080, about 0.85, upwards.
    return HalfShortSide * size / std::min(size.x, size.y);
}

float KeyAxis(Key less, Key more) { return float(Input::IsKeyHeld(more)) - float(Input::IsKeyHeld(less)); }

}  // namespace

void SimulatedArDevice::Look(float yaw, float pitch) {
    _yaw = DeltaAngle(0, yaw);
    _pitch = std::clamp(pitch, -SteepestPitch, SteepestPitch);
}

void SimulatedArDevice::Start() {
    _state = _supported ? Initializing : Unsupported;
    for (const SimulatedRoom::Surface& surface : SimulatedRoom::Surfaces()) {
        _surfaceSeen.push_back(0);
        // One flat list holds the timers of all landmarks, in the order in which Scan walks them.
        _landmarkSeen.resize(_landmarkSeen.size() + surface.landmarks.size());
    }
    Aim();
}

void SimulatedArDevice::Stop() {
    if (_state >= Initializing) _state = Ready;
    _frame = {};
    _surfaceSeen.clear();
    _landmarkSeen.clear();
    _picture.reset();
}

void SimulatedArDevice::Update(float seconds) {
    if (_state == CheckingAvailability) _state = _supported ? Ready : Unsupported;
    if (_state < Initializing) return;
    _state = Tracking;
    FollowInput(seconds);
    Aim();
    Scan(seconds);
    _frame.light = SimulatedRoom::Daylight();
}

void SimulatedArDevice::FollowInput(float seconds) {
    const Vector2 keys(KeyAxis(Key::Left, Key::Right), KeyAxis(Key::Down, Key::Up));
    // On a screen of 1080 by 1920 this is about 0.05 degrees; it matches the picture's scale at
    // its middle.
    const float degreesPerPixel = 2 * HalfView().y * RadToDeg / float(Graphics::ScreenSize().y);
    const Vector2 turn = keys * DegreesPerSecond * seconds + Input::SecondaryDrag() * degreesPerPixel;
    _turning = turn != Vector2();
    if (_turning) Look(_yaw + turn.x, _pitch - turn.y);
}

void SimulatedArDevice::Aim() {
    _frame.cameraPose.rotation = FromEuler({_pitch, _yaw, 0});
    _frame.fieldOfView = 2 * std::atan(HalfView().y) * RadToDeg;
}

bool SimulatedArDevice::Sees(const Vector3& point) const {
    const Vector3 local = Inverse(_frame.cameraPose.rotation) * point;
    // Behind the camera local.z is negative and so is the reach, which no absolute value is below,
    // so such points fail too.
    const Vector2 reach = HalfView() * local.z;
    return std::abs(local.x) < reach.x && std::abs(local.y) < reach.y;
}

void SimulatedArDevice::Scan(float seconds) {
    // Rebuilt from timers that only grow during a session, so what has been found stays in the
    // frame after it leaves the view.
    _frame.planes.clear();
    _frame.featurePoints.clear();
    std::size_t surfaceIndex = 0, landmarkIndex = 0;
    for (const SimulatedRoom::Surface& surface : SimulatedRoom::Surfaces()) {
        bool inView = false;
        for (const Vector3& landmark : surface.landmarks) {
            // The index has moved on by the time the threshold below uses it: the first landmark
            // counts as 1 and needs 9/18 of SecondsToFind, 0.6 s. The shares run from 2/18 to
            // 17/18.
            float& seen = _landmarkSeen[landmarkIndex++];
            if (Sees(landmark)) {
                seen += seconds;
                inView = true;
            }
            // They turn up one by one.
            if (seen > SecondsToFind * float(2 + landmarkIndex * 7 % 16) / 18) _frame.featurePoints.push_back(landmark);
        }
        float& seen = _surfaceSeen[surfaceIndex++];
        if (inView) seen += seconds;
        if (seen >= SecondsToFind) _frame.planes.push_back(surface.plane);
    }
}

std::shared_ptr<TextureSource> SimulatedArDevice::CameraImage() {
    if (_state < Initializing) return {};
    if (!_picture) _picture.emplace();
    return _picture->Take(_frame, Graphics::ScreenSize(), _turning);
}

}  // namespace Kiro
