#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"
#include "model/coordinates.h"

namespace PLIX::ZadaviVIZ {

/// On every bone. Keeps two local poses: the one that models are placed against, and the one that was interrupted.
class TransformRestore final : public Component {
public:
    void RecordInit() { _init = TransformData::FromTransformLocal(GetTransform()); }
    void RecordTransient() { _transient = TransformData::FromTransformLocal(GetTransform()); }
    void RestoreInit() const { _init.ApplyToTransformLocal(GetTransform()); }
    void RestoreTransient() const { _transient.ApplyToTransformLocal(GetTransform()); }

private:
    TransformData _init, _transient;
};

/// The objects of a rig that a figure type needs, by name.
class AvatarBoneReferences : public Component {
public:
    int wristChildCount = 3;
    Ref<Transform> rightWristT, leftWristT;

    /// Fills every reference from the objects below this one.
    virtual void CollectBones() = 0;

protected:
    /// Both warn, and give nothing, when there is no such object.
    Ref<Transform> GetBone(std::string_view boneName) const;
    template <class T>
    Ref<T> GetCollider(std::string_view name) const {
        const Ref<Transform> bone = GetBone(name);
        return bone ? bone->Owner().GetOrAddComponent<T>() : nullptr;
    }
};

/// Puts a skinned renderer in the place of the object's plain one, also in the lists of the brick that it is part of.
void UpgradeToSkinned(SceneObject& object);

/// Keeps its object on the ground below another.
class AvatarShadow final : public Component {
public:
    Ref<Transform> followT;

private:
    void OnLateFrame() override;
};

/// Finishes its camera's picture through a material.
class OutputTransparency final : public Component, public ImageHook {
public:
    std::shared_ptr<Material> mat;

    void OnImage(const std::shared_ptr<RenderTarget>& source,
                 const std::shared_ptr<RenderTarget>& destination) override;
};

}  // namespace PLIX::ZadaviVIZ
