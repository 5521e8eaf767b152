#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace Kiro {

/// A turned box, grown all round by a radius. A sphere is a grown point and a capsule a grown line, so this one form
/// describes every collider and every query.
struct ConvexVolume {
    Pose pose;
    Vector3 halfExtents;
    float radius = 0;

    Bounds Enclosure() const;
};

/// A solid that queries can find while it is enabled. It follows its transform at once, and is on its object's layer.
class Collider : public Component {
public:
    Vector3 center;

    virtual ConvexVolume WorldVolume() const = 0;
    Bounds WorldBounds() const { return WorldVolume().Enclosure(); }

protected:
    Pose WorldPose() const;
    Vector3 WorldScale() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1};

    ConvexVolume WorldVolume() const override;
};

/// Stays round under an uneven scale, by taking the largest.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    ConvexVolume WorldVolume() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   ///< From tip to tip.
    int direction = 1;  ///< The local axis that it lies along: 0, 1 or 2.

    ConvexVolume WorldVolume() const override;
};

}  // namespace Kiro
