// Knobs, tubes and pins. Bundles only mark where they go; the shapes ship with the app.

#include "assets/storage/asset_cache.h"
#include "engine/bundles/gltf.h"
#include "engine/graphics/context.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "model/materials/material_factory.h"
#include "model/scene/scene_part_geometry.h"

namespace PLIX::ZoruvARO {
namespace {

/// What a placeholder has been replaced with has a mesh, so a group that is set up again has none left.
std::vector<Ref<Transform>> PlaceholdersIn(Transform& group) {
    // Inactive objects are searched as well, because the group may stand under a parent that is
    // switched off. What counts below is each object's own switch.
    auto objects = group.Owner().GetComponentsInChildren<Transform>(Search::IncludeInactive);
    std::erase_if(objects, [&](const Ref<Transform>& object) {
        return object == Ref(&group) || !object->Owner().IsActiveSelf() || object->Owner().GetComponent<MeshFilter>();
    });
    return objects;
}

}  // namespace

void ScenePartGeometry::PopulateCommonParts(Transform& root, bool transparent, const std::string& partId) {
    for (const Ref<Transform>& group : root.Children()) {
        if (!Utils::Has(Constants::COMMON_PARTS_NAMES, group->Name())) continue;
        const std::string cacheName = partId + "_" + group->Name();
        const bool canCombine = Graphics::Facts().supports32BitIndices;
        // Has to be read before CombineCommonPartsMeshes runs, which adds the entry. For a cached
        // group no copies are made, since the ready mesh takes their place.
        const bool isCached = canCombine && MaterialFactory::Instance().commonCombinedMeshes.contains(cacheName);

        const auto placeholders = PlaceholdersIn(*group);
        for (const Ref<Transform>& placeholder : placeholders) {
            // Cuts the name at its last underscore: "knob_A_12" gives "knob_A". A name without one
            // is kept whole, because substr then gets npos as its length.
            const std::string kind = placeholder->Name().substr(0, placeholder->Name().rfind('_'));
            const auto shape = AssetCache::GetAddResource<GltfModel>("CommonParts/" + kind + (transparent ? "_T" : ""));
            if (!shape) {
                Report(fmt::format("Common part '{}' cannot be loaded and parented to '{}'", kind, root.Name()));
            } else if (!isCached) {
                // The copy shares the materials of the original.
                const Ref<SceneObject> instance = Instantiate(*shape->root, group);
                TransformData::FromTransform(*placeholder).ApplyToTransform(instance->GetTransform());
            }
        }
        for (const Ref<Transform>& placeholder : placeholders) {
            // Placeholders may be nested, and destroying the outer one takes the inner one with
            // it. The test skips those already gone.
            if (placeholder) DestroyNow(placeholder->Owner());
        }

        if (canCombine) {
            CombineCommonPartsMeshes(*group, cacheName);
        } else {
            PLIXLogger::LogWarning(ZoruvAROLogCategories::Model,
                                   "The device's GPU doesn't support 32-bit index buffers");
        }
    }
}

// Replaces the many small meshes of a group with a single one, shared through the factory's cache
// by all groups with the same name. The new renderer has no material yet; ApplyCommonPartsMaterial
// gives it one, so the materials must come after this.
void ScenePartGeometry::CombineCommonPartsMeshes(Transform& group, const std::string& cacheName) {
    SceneObject& object = group.Owner();
    // A renderer on the group itself marks it as combined already, so a second call changes
    // nothing.
    if (object.GetComponent<Renderer>()) return;

    const auto sources = object.GetComponentsInChildren<MeshFilter>(Search::IncludeInactive);
    // The reference leads into the cache, so filling it below also stores the mesh for later
    // groups.
    std::shared_ptr<Mesh>& combined = MaterialFactory::Instance().commonCombinedMeshes[cacheName];
    if (!combined) {
        // In the group's own space, so that the mesh fits every instance of the part, wherever that stands.
        const Matrix4 toGroup = group.WorldToLocal();
        std::vector<Mesh::Placed> meshes;
        for (const Ref<MeshFilter>& source : sources) {
            if (source->sharedMesh)
                meshes.push_back({source->sharedMesh.get(), toGroup * source->GetTransform().LocalToWorld()});
        }
        combined = Mesh::Combine(meshes);
        combined->name = cacheName;
    }
    // Only after combining, which still reads the meshes and transforms of these objects. The
    // group's own object is spared, as it is about to carry the result.
    for (const Ref<MeshFilter>& source : sources) {
        if (source && &source->Owner() != &object) DestroyNow(source->Owner());
    }
    object.GetOrAddComponent<MeshFilter>()->sharedMesh = combined;
    object.AddComponent<MeshRenderer>();
}

}  // namespace PLIX::ZoruvARO
