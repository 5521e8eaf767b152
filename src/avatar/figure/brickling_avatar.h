#pragma once

#include "avatar/figure/avatar.h"

namespace PLIX::ZadaviVIZ {

class BricklingBoneReferences final : public AvatarBoneReferences {
public:
    Ref<Transform> hipT, spine1T, spine5T, spine6T, neckJoint, headT, detachTorsoT;
    Ref<Transform> leftArmT, leftForeArmT, leftHandT, rightArmT, rightForeArmT, rightHandT;
    Ref<Transform> torsoLocator, hipLocator, headLocator, leftHandLocator, rightHandLocator;
    Ref<Transform> meshesT, headPart, torsoMeshesT, legsT, expressionSurface;
    Ref<CapsuleCollider> clothCollider1, clothCollider2;
    Ref<SphereCollider> leftArmClothCollider, leftForeArmClothCollider, leftHandClothCollider;
    Ref<SphereCollider> rightArmClothCollider, rightForeArmClothCollider, rightHandClothCollider;

    void CollectBones() override;
};

/// The classic figure. Its rig brings skinned torso and leg meshes, which those two items only colour and print;
/// every other item is a rigid model on a bone.
class BricklingAvatar final : public Avatar {
public:
    AvatarType FigureType() const override { return AvatarType::Brickling; }
    std::unique_ptr<Avatar> CreateShallowCopy() const override { return std::make_unique<BricklingAvatar>(*this); }
    void RemoveSceneItem(Ref<SceneItem> sceneItem, bool unloadResources) override;

    /// "VX0042_1" is a mesh of part 42.
    static std::string FromVXToPartID(std::string_view vxName);

private:
    std::string_view GetPathToRootBone() const override { return "jointScaleOffset_grp/Joint_grp"; }
    void PopulateNewAnimationRig(bool addMiscComponents) override;
    void CheckWearable(const ItemDraft& draft) const override;
    Ref<SceneItem> PlaceModel(BaseItem& item, bool addMiscComponents, bool skinItem) override;

    Ref<SceneItem> PlaceHead(BaseItem& item, bool addMiscComponents);
    Ref<SceneItem> PlaceWaist(BaseItem& item);
    Ref<SceneItem> PlaceInHand(BaseItem& item);
    /// Makes the children of `meshes` the parts of the item's brick, whose components go on `target`.
    static Ref<SceneItem> SetupAlreadyConstructedSceneItem(BaseItem& item, SceneObject& target,
                                                           const Transform& meshes);
    static Ref<SceneObject> CreateScenePartContainer(Transform& mesh);

    Ref<BricklingBoneReferences> _bones;
};

}  // namespace PLIX::ZadaviVIZ
