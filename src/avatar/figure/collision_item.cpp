/*
 * Builds the collision volumes of an item container and asks physics what they touch.
 * CreatePartCollisionVolumes makes them from XML, and the other CollisionItem methods gather them
 * afresh through Volumes, so they work on what currently hangs below the parts. TestAgainstLayer
 * gives an immediate answer, while CollisionPart collects the items it meets step by step in its
 * parent's collidingItems.
 */
#include "avatar/figure/collision_item.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "avatar/figure/base_item.h"
#include "engine/io/resources.h"
#include "engine/physics/queries.h"
#include "frame/logger.h"
#include "model/drafts/find_bundle.h"
#include "model/scene/scene_part_geometry.h"

namespace PLIX::ZadaviVIZ {

using ZadaviVIZLogCategories::DATA_FETCHING;

namespace {

/// What the volume on this object overlaps. Only boxes and spheres are asked about, and a sphere ignores any scale.
std::vector<Ref<Collider>> Overlaps(const SceneObject& volume, LayerMask layers) {
    const Transform& transform = volume.GetTransform();
    if (volume.GetComponent<BoxCollider>()) {
        // The object's scale is taken as the full size of the box, so a scale of (2, 1, 4) is
        // tested with half extents (1, 0.5, 2). The collider's own size and centre are not read.
        return Physics::OverlapBox(transform.Position(), transform.LocalScale() * 0.5f, transform.Rotation(), layers);
    }
    if (const auto sphere = volume.GetComponent<SphereCollider>()) {
        return Physics::OverlapSphere(transform.TransformPoint(sphere->center), sphere->radius, layers);
    }
    return {};
}

}  // namespace

void CollisionItem::CreatePartCollisionVolumes() const {
    for (const auto& part : bi->GetAllParts()) {
        const auto geometry = FindBundle<BrickGeometryAsset>(*bi->Draft, part->Name());
        // A bundle without XML counts the same as no bundle, and both lead to the local resource.
        std::string xml = geometry ? geometry->MetaXml.value_or("") : "";
        if (xml.empty()) {
            PLIXLogger::LogDebug(DATA_FETCHING,
                                 "Missing ONLINE collision XML data for : " + part->Name() + ". Loading local...");
            xml = Resources::LoadText("CollisionData/" + part->Name()).value_or("");
        }
        if (xml.empty()) {
            PLIXLogger::LogInfo(DATA_FETCHING, "Missing LOCAL collision XML data for : " + part->Name());
        } else {
            ScenePartGeometry::CreateCollisionVolumes(part->GetTransform(), xml);
        }
    }
}

std::vector<Ref<SceneObject>> CollisionItem::Volumes() const {
    std::vector<Ref<SceneObject>> volumes;
    for (const auto& part : bi->GetAllParts()) {
        const Ref<Transform> group = part->GetTransform().Find("CollisionPart");
        // A part for which no XML was found has no such group.
        if (!group) continue;
        for (const Transform* volume : group->ChildSpan()) volumes.emplace_back(volume->Owner());
    }
    return volumes;
}

void CollisionItem::SetLayer(int layer) const {
    for (const auto& volume : Volumes()) volume->layer = layer;
}

void CollisionItem::SetCollidingPartsState(bool state) const {
    for (const auto& volume : Volumes()) volume->SetActive(state);
}

bool CollisionItem::TestAgainstLayer(int layer) const {
    // Stops at the first hit. The item's own colliders are not filtered out, so its volumes count
    // as hits themselves if they are on the tested layer.
    return std::ranges::any_of(Volumes(),
                               [&](const auto& volume) { return !Overlaps(*volume, Layers::MaskOf(layer)).empty(); });
}

Bounds CollisionItem::GetColliderBounds() const {
    std::vector<Bounds> boxes;
    for (const auto& volume : Volumes()) {
        for (const auto& collider : volume->GetComponentsInChildren<Collider>())
            boxes.push_back(collider->WorldBounds());
    }
    return ScaledUnion(boxes);
}

void CollisionPart::OnPhysicsStep() {
    if (!parentItem) return;
    for (const auto& collider : Overlaps(Owner(), Layers::Everything)) {
        // A collider that belongs to no item is ignored, and so are the volumes of the parent
        // item, this one included. The set absorbs repeated hits; nothing is removed from it here.
        const auto other = collider->Owner().GetComponentInParent<BaseItem>();
        if (other && other != parentItem) parentItem->CollisionItem.collidingItems.insert(other);
    }
}

}  // namespace PLIX::ZadaviVIZ
