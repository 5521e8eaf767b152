#pragma once

#include <map>

#include "avatar/catalogue/face_item_draft.h"
#include "engine/graphics/renderer.h"

namespace PLIX::ZadaviVIZ {

/// Brings the surface that shows a face to life. Once a second each expression rolls the dice, with a chance that
/// has been growing since it last played.
class FaceDecoPlayer final : public Component {
public:
    static constexpr std::string_view FACE_MAT = "AvatarMaterials/TransparentCutout";
    /// Leaves the material's own highlight.
    static constexpr float KeepSpecular = -1;

    struct FaceAnimationEntry {
        ExpressionFrames::Frames sequence;  ///< From the neutral face back to it.
        float chancePerSec = 0.1f;
        float waitTimeOnMiddle = 0;
        float waitFrame = 0.5f;  ///< Where in the sequence it holds, from 0 to 1.
        float targetFPS = 25;
        bool sampleReverse = false;  ///< Forward and back.
    };

    std::shared_ptr<Material> faceMat;

    void Init();
    /// Takes the head's expressions. Without a readable recipe the face stays still.
    void SetFacialExpression(const FaceItemDraft& faceDraft);

    /// Shows the neutral face.
    std::shared_ptr<Material> SetupFaceMaterial(float specTerm) { return SetFaceTex(specTerm, _baseTex2D); }
    /// Shows one still frame, in place of any expression that is playing.
    std::shared_ptr<Material> SetFaceTex(float specTerm, std::shared_ptr<Texture> tex);
    static std::shared_ptr<Material> SetupExpressionMaterial(std::shared_ptr<Texture> decoTex, float specTerm,
                                                             bool copyTexture);
    void StopResetBaseTex();

    Routine AnimationRoutine(FaceAnimationEntry animation);

private:
    struct AnimChanceEntry {
        std::string animName;
        float currentValue = 0.3f;
    };

    static constexpr float TickLength = 1;

    void OnEnable() override { _animating = false; }
    void OnFrame() override;
    void OnDisable() override { StopResetBaseTex(); }

    void ReadRecipe(const std::string& recipe, const ExpressionFrames& frames);
    void Show(const std::shared_ptr<Texture>& frame) const;

    std::map<std::string, FaceAnimationEntry> _animationEntries;
    std::vector<AnimChanceEntry> _animChanceEntries;
    std::shared_ptr<Texture> _baseTex2D;
    Ref<Renderer> _rend;
    double _prevTime = 0;
    bool _animating = false;
};

}  // namespace PLIX::ZadaviVIZ
