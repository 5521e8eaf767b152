#pragma once

#include <map>

#include "model/coordinates.h"
#include "model/scene/foil_bricks.h"
#include "qorlib/model.h"

namespace PLIX::ZoruvARO {

class BrickGeometryAsset;
class CompoundEntity;
class IContentChecker;

using RendererList = std::vector<Ref<Renderer>>;

/// On the root of one instance of a part's geometry (docs/content-formats.md has its layout). Makes it drawable:
/// knobs, tubes and pins for the placeholders, a counted material and a layer for every renderer, and bones.
class ScenePartGeometry : public Component {
public:
    using ShaderFamily = QORLib::SurfaceDescription::Shader;

    static constexpr float MAX_RADIUS = 1'000'000;

    /// With a checker installed, a faulty decoration is recorded and passed over instead of failing the part.
    static inline std::shared_ptr<IContentChecker> ContentChecker;
    /// The colours that are metal whatever shader a document gives them.
    static std::map<int, ShaderFamily> MetalColors;

    std::shared_ptr<QORLib::Part> PartRef;
    std::map<const QORLib::Bone*, Ref<Transform>> Bones;
    RendererList Renderers;  ///< Inactive ones too.
    RendererList TransparentRenderers;
    TransformData OriginalTransformData;

    /// Names the object with the id. False only when a decoration could not be applied. A geometry that belongs to a
    /// rig may be set up again for another part, once the materials of the last one have been released.
    bool Setup(const CompoundEntity& draft, std::shared_ptr<QORLib::Part> part, const std::string& partId, bool isFoil);

    /// A flex part's skeleton is matched to its bones depth first; any other part gets an object for each bone.
    void CreateBones();
    /// Moves the object, or the skeleton, to where the model has it.
    void Position();
    void PositionBones();

    void CacheOriginalTransformation() { OriginalTransformData = TransformData::FromTransformLocal(GetTransform()); }
    void ToggleDefaultTransformation() { OriginalTransformData.SwapLocal(GetTransform()); }

    /// One of the part's colours is see-through.
    bool IsTransparent() const;
    /// Puts the renderer on the opaque or the transparent layer, by the render queue of its material.
    void HandleTransparentPart(Ref<Renderer> renderer);

    /// Paints the texture on the plastic of the shell and the colour-change surfaces. False without a shell.
    bool Paint(const std::shared_ptr<Texture>& texture, const std::string& revision);
    /// Puts the texture on a decoration surface, and returns that; empty when there is no such surface.
    Ref<Renderer> Print(const std::string& surfaceName, const std::shared_ptr<Texture>& texture,
                        const std::string& revision);
    static bool IsPaintSurface(std::string_view surfaceName);

    /// Adds a child "CollisionPart" with the colliders that a part's meta text describes, or nothing for an empty
    /// text. Throws FormatError for a malformed one.
    static void CreateCollisionVolumes(Transform& target, std::string_view metaXml);

private:
    // common_parts.cpp
    static void PopulateCommonParts(Transform& root, bool transparent, const std::string& partId);
    static void CombineCommonPartsMeshes(Transform& group, const std::string& cacheName);

    // part_surfaces.cpp
    void SetMaterials(const BrickGeometryAsset& asset, bool isFoil);
    void SetShellMaterial(QORLib::SurfaceDescription surface, const std::shared_ptr<Texture>& normalMap, bool isFoil);
    void ApplyCommonPartsMaterial(Transform& group, QORLib::SurfaceDescription surface, const std::string& tag,
                                  const std::shared_ptr<Texture>& normalMap);
    bool SetDecorations(const CompoundEntity& draft);
    void SetupSticker(const CompoundEntity& draft);
    FoilRenderers GetFoilPartObjects() const;
    void ApplyFoilPartFix(const FoilRenderers& foil);
    std::string MaterialTag(std::string_view suffix) const;

    Ref<Renderer> RendererAt(std::string_view path) const;
    /// One for each direct child of the group that has one.
    RendererList RenderersIn(std::string_view group) const;
    /// Depth first from the root bone, and no more than the part has bones.
    std::vector<Ref<Transform>> SkeletonBones() const;
    static void Report(const std::string& message, bool popup = false);
};

}  // namespace PLIX::ZoruvARO
