#pragma once

#include "model/scene/scene_part_geometry.h"
#include "qorlib/building_instruction.h"

namespace PLIX::ZoruvARO {

class CompoundDecorationAsset;

/// One part of a brick. It has up to three kinds of geometry and shows one: the standard geometry, posed as in the
/// model; the default one, in the shape it was moulded in; and a variant for each explosion of a building step.
class ScenePart : public Component {
public:
    std::shared_ptr<QORLib::Part> PartRef;
    RendererList Renderers;  ///< Of all its geometries.
    RendererList TransparentRenderers;
    Ref<ScenePartGeometry> CurrentGeometry;
    Ref<ScenePartGeometry> StandardGeometry;
    Ref<ScenePartGeometry> DefaultGeometry;
    /// An empty entry stands for the default geometry.
    std::map<std::shared_ptr<QORLib::Explode>, Ref<ScenePartGeometry>> VariantGeometries;
    TransformData OriginalTransformData;

    void Init(std::shared_ptr<QORLib::Part> part, const std::string& instanceId);

    // These four give the result of the geometry's Setup, and keep the geometry either way. They throw when the draft
    // has not loaded a bundle of that id.

    /// The part moves to the geometry's place in the model.
    bool AddStandardGeometry(const CompoundEntity& draft, const std::string& instanceId);
    /// It starts inactive.
    bool AddDefaultGeometry(const CompoundEntity& draft, const std::string& designId);
    /// Dresses meshes that are already in the scene, such as those of a rig.
    bool SetupExistingGeometry(const CompoundEntity& draft, const std::string& instanceId, SceneObject& existing);
    bool AddVariantGeometry(const CompoundEntity& draft, const CompoundEntity& variantDraft,
                            std::shared_ptr<QORLib::Explode> explode, const std::string& variantId);

    /// Null goes back to the standard geometry; an unknown explosion changes nothing.
    void UseVariantGeometry(const std::shared_ptr<QORLib::Explode>& explode);
    /// Empty stands for the default geometry.
    void ReplaceCurrentGeometry(Ref<ScenePartGeometry> geometry);
    /// The world pose, of the root bone where there is a skeleton.
    static void CopyTransformation(Transform& from, Transform& to);
    static void CopyBoneTransformations(const ScenePartGeometry& from, ScenePartGeometry& to);

    /// Shows the part unbent and in its cached pose, or as it was before. CurrentGeometry stays.
    void ToggleDefaultOrStandardGeometry(bool on);
    void ToggleOriginalTransformation(ScenePartGeometry& geometry);
    void CacheOriginalTransformation() { OriginalTransformData = TransformData::FromTransformLocal(GetTransform()); }

    /// Paints or prints a picture of the brief on the standard geometry. A hidden surface stays hidden.
    void SetDecorationsFromAsset(const std::string& surfaceName, const std::string& decorationName,
                                 const CompoundDecorationAsset& brief);

    /// Gives up the references that the renderers hold on their materials. A second call does nothing.
    void ReleaseMaterials();

private:
    struct Instance {
        ScenePartGeometry& geometry;
        bool isSound;
    };

    Instance AddGeometry(const CompoundEntity& draft, const BrickGeometryAsset& source, const std::string& id);
    bool Dress(ScenePartGeometry& geometry, const CompoundEntity& draft, const std::string& id, bool isFoil);

    bool _holdsMaterials = false;
};

}  // namespace PLIX::ZoruvARO
