#pragma once

#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/physics/cloth.h"
#include "frame/namespaces.h"

namespace PLIX::ZadaviVIZ {

/// Makes the "Shell" of a cape a cloth that hangs from its top edge in a light wind, and has the cape's other
/// surfaces, its clones, follow it.
class AnimatedCloth final : public Component {
public:
    static constexpr float FREEZE_HEIGHT_PERCENTAGE = 0.95f;
    static constexpr float ALLOWED_CLOTH_MOVEMENT = 0.5f;

    float windPower = 1.5f;

    /// Pins what is at the top of the cape, and gives the rest its freedom.
    void Skin();
    /// For a figure that has been scaled. The clones get the simulated surface in the cloth's own space, so they fit
    /// at any scale; all that is left to do is to bring them up to date.
    void ReverseScaleChildren(float newScale);

private:
    void OnWake() override;
    void OnStart() override { Skin(); }
    void OnPhysicsStep() override;

    void ConvertCape();
    void DoWind();

    Ref<MeshFilter> _clothMesh;
    std::vector<Ref<MeshFilter>> _cloneMeshes;
    Ref<SkinnedMeshRenderer> _skinner;
    Ref<Cloth> _cloth;
    bool _processChildren = false;  ///< The faces have been turned round, here or in what this is a copy of.
};

}  // namespace PLIX::ZadaviVIZ
