#pragma once

#include "engine/ar/ar_device.h"
#include "engine/ar/simulated_room.h"

namespace Kiro {

/// The desktop has no camera to track, so this one stands in a playroom. It turns but never moves: the arrow keys and
/// a drag with the second mouse button turn it, and so does Look. A surface is found after a moment in view.
class SimulatedArDevice final : public ArDevice {
public:
    /// Seconds for which a surface has to be in view before it has all its feature points, and a plane.
    static constexpr float SecondsToFind = 1.2f;

    explicit SimulatedArDevice(bool supported = true) : _supported(supported) {}

    /// In degrees, to the right and downwards; (0, 35) faces the table. Holds from one session to the next.
    void Look(float yaw, float pitch);

    ArSessionState State() const override { return _state; }
    void CheckAvailability() override { _state = ArSessionState::CheckingAvailability; }
    void Start() override;
    void Stop() override;
    void Update(float seconds) override;
    const ArFrame& Frame() const override { return _frame; }
    std::shared_ptr<TextureSource> CameraImage() override;

private:
    void FollowInput(float seconds);
    void Aim();
    bool Sees(const Vector3& point) const;
    void Scan(float seconds);

    bool _supported;
    ArSessionState _state = ArSessionState::None;
    float _yaw = 0;
    float _pitch = 12;
    bool _turning = false;
    ArFrame _frame;
    /// For each of the room's surfaces, and for each landmark of each in turn, the seconds it has been in view.
    std::vector<float> _surfaceSeen, _landmarkSeen;
    std::optional<SimulatedRoom::Picture> _picture;
};

}  // namespace Kiro
