#pragma once

#include <set>

#include "engine/physics/collider.h"
#include "frame/namespaces.h"

namespace PLIX::ZadaviVIZ {

class BaseItem;

enum class CollisionState { NotTested, Colliding, NotColliding };

/// The collision volumes of one item container, and what they last ran into.
struct CollisionItem {
    /// Scales the translations of the catalogue's transform effects.
    static constexpr float Tolerance = 0.85f;

    Ref<BaseItem> bi;
    CollisionState collisionState = CollisionState::NotTested;
    std::set<Ref<BaseItem>> collidingItems;

    /// From each part's bundle, or else from the resource "CollisionData/<part>". A part with neither never collides.
    void CreatePartCollisionVolumes() const;

    void SetLayer(int layer) const;
    void SetCollidingPartsState(bool state) const;
    /// Whether any of the item's boxes or spheres overlaps a collider on that layer.
    bool TestAgainstLayer(int layer) const;
    Bounds GetColliderBounds() const;

private:
    std::vector<Ref<SceneObject>> Volumes() const;
};

/// Makes the collider on its object a sensor: any other item that enters it joins the parent's colliding items.
class CollisionPart final : public Component {
public:
    Ref<BaseItem> parentItem;

private:
    void OnPhysicsStep() override;
};

}  // namespace PLIX::ZadaviVIZ
