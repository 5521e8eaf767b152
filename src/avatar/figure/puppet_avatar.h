#pragma once

#include "avatar/figure/avatar.h"

namespace PLIX::ZadaviVIZ {

class PuppetBoneReferences final : public AvatarBoneReferences {
public:
    Ref<Transform> chest, head, neck;
    Ref<Transform> shoulderL, shoulderLLocator, shoulderLOffset, armUpL, armL, leftWristLocator;
    Ref<Transform> shoulderR, shoulderRLocator, shoulderROffset, armUpR, armR, rightWristLocator;
    Ref<Transform> torsoLocator, headAccessoryLocator, headGeometry;
    /// Each has a child "Geometry" that skins what is put below it.
    Ref<Transform> torsoGeoGroupT, hipsGeoGroupT, armsGeoGroupT, legsGeoGroupT;
    /// One face surface for each head design, named "ExpressionMesh_<design>".
    std::vector<Ref<Transform>> expressionMeshes;
    Ref<Transform> defaultExpressionSurface;

    Ref<CapsuleCollider> clothCollider;
    Ref<SphereCollider> leftArmClothCollider, leftForeArmClothCollider, leftHandClothCollider;
    Ref<SphereCollider> rightArmClothCollider, rightForeArmClothCollider, rightHandClothCollider;
    Ref<SphereCollider> leftHipClothCollider, leftBallClothCollider, rightHipClothCollider, rightBallClothCollider;

    void CollectBones() override;
};

/// The slim figure. Its torso and legs are built as rigid models and then skinned to the rig, and whatever is
/// skin-coloured takes the avatar's skin colour.
class PuppetAvatar final : public Avatar {
public:
    AvatarType FigureType() const override { return AvatarType::Puppet; }
    std::unique_ptr<Avatar> CreateShallowCopy() const override { return std::make_unique<PuppetAvatar>(*this); }

    /// Gives every mesh of a built model a skinned renderer in place of its plain one.
    static void UpgradeRenderers(const SceneItem& newSceneItem);
    /// Gives the renderer the paint map with its skin in this colour, shared with every part that shows it so.
    static void ApplySkintoneOnPart(const std::shared_ptr<TextureSource>& srcPaint, Renderer& targetRenderer,
                                    const Color& targetColor);

private:
    std::string_view GetPathToRootBone() const override { return "Joint_grp/hip"; }
    void PopulateNewAnimationRig(bool addMiscComponents) override;
    void CheckWearable(const ItemDraft& draft) const override;
    Ref<SceneItem> PlaceModel(BaseItem& item, bool addMiscComponents, bool skinItem) override;

    Ref<SceneItem> PlaceHair(BaseItem& item);
    Ref<SceneItem> PlaceHead(BaseItem& item, bool addMiscComponents);
    Ref<SceneItem> PlaceInHand(BaseItem& item);
    Ref<SceneItem> PlaceSkinned(BaseItem& item, bool skinItem);
    Ref<Transform> ExpressionSurfaceFor(const ItemDraft& head) const;

    Color SkinColor() const;
    void ApplySkinColor(const SceneItem& model) const;

    Ref<PuppetBoneReferences> _bones;
};

}  // namespace PLIX::ZadaviVIZ
