/*
 * Small helpers for a rig, each working on its own: lookup of bones by name, the swap to skinned
 * renderers, a shadow that follows its target, and a material pass over a camera's picture.
 */
#include "avatar/figure/rig_components.h"

#include "engine/core/console.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "frame/scene/hierarchy.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZadaviVIZ {

Ref<Transform> AvatarBoneReferences::GetBone(std::string_view boneName) const {
    if (const auto bone = Utils::GetChildSceneObject(Owner(), boneName)) return bone->GetTransform();
    Console::Write(LogType::Warning, "Can't find bone... " + std::string(boneName));
    return {};
}

void UpgradeToSkinned(SceneObject& object) {
    if (const Ref<Renderer> plain = object.GetComponent<MeshRenderer>()) {
        const Ref<Renderer> skinned = SkinnedMeshRenderer::AddTo(object);
        // Replaces the entry in place, so the lists keep their order and length. The geometry, the
        // part and the brick each hold lists of their own, and a holder that is not there is
        // skipped.
        const auto swapIn = [&](auto holder) {
            if (!holder) return;
            std::ranges::replace(holder->Renderers, plain, skinned);
            std::ranges::replace(holder->TransparentRenderers, plain, skinned);
        };
        swapIn(object.GetComponentInParent<ScenePartGeometry>());
        swapIn(object.GetComponentInParent<ScenePart>());
        swapIn(object.GetComponentInParent<SceneBrick>());
    }
}

void AvatarShadow::OnLateFrame() {
    if (!followT) return;
    const Vector3 above = followT->Position();
    // Only x and z follow: a target at (2, 3, 4) and a shadow at height 0.1 give (2, 0.1, 4).
    GetTransform().SetPosition({above.x, GetTransform().Position().y, above.z});
}

void OutputTransparency::OnImage(const std::shared_ptr<RenderTarget>& source,
                                 const std::shared_ptr<RenderTarget>& destination) {
    if (mat) Graphics::Blit(source, destination, *mat);
}

}  // namespace PLIX::ZadaviVIZ
