/*
 * Gives a part its geometries and switches between them. The methods that add one instantiate a
 * bundle's model under the part, and Dress sets it up and collects its renderers; Init has to come
 * first, as Dress hands on PartRef. ReplaceCurrentGeometry then carries the pose over from the
 * geometry in use, hides that one and shows the other. ReleaseMaterials walks the collected
 * renderers, so it covers each geometry dressed since the lists were last cleared.
 */
#include "model/scene/scene_part.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "frame/constants.h"
#include "model/drafts/find_bundle.h"
#include "model/materials/material_extensions.h"
#include "model/materials/material_factory.h"
#include "model/queries/brick_queries.h"

namespace PLIX::ZoruvARO {
namespace {

// A flexible geometry is posed through its bones, so the first child of the skeleton stands for
// it. Without a skeleton, or with an empty one, the geometry's own transform does.
Transform& PoseCarrier(Transform& geometry) {
    const Ref<Transform> skeleton = geometry.Find(Constants::SKELETON_NAME);
    return skeleton && skeleton->ChildCount() > 0 ? *skeleton->Child(0) : geometry;
}

}  // namespace

void ScenePart::Init(std::shared_ptr<QORLib::Part> part, const std::string& instanceId) {
    PartRef = std::move(part);
    Owner().name = instanceId;
}

bool ScenePart::Dress(ScenePartGeometry& geometry, const CompoundEntity& draft, const std::string& id, bool isFoil) {
    const bool isSound = geometry.Setup(draft, PartRef, id, isFoil);
    // This and the steps below run even when Setup failed, so the renderers of a faulty geometry
    // are still listed and ReleaseMaterials can reach them.
    MaterialFactory::ChangeMaterials(geometry.Owner());
    std::ranges::copy(geometry.Renderers, std::back_inserter(Renderers));
    std::ranges::copy(geometry.TransparentRenderers, std::back_inserter(TransparentRenderers));
    _holdsMaterials = true;
    return isSound;
}

ScenePart::Instance ScenePart::AddGeometry(const CompoundEntity& draft, const BrickGeometryAsset& source,
                                           const std::string& id) {
    const Ref<SceneObject> object = Instantiate(*source.FbxGeometry, GetTransform());
    ScenePartGeometry& geometry = *object->AddComponent<ScenePartGeometry>();
    return {geometry, Dress(geometry, draft, id, source.IsFoil())};
}

bool ScenePart::AddStandardGeometry(const CompoundEntity& draft, const std::string& instanceId) {
    const auto [geometry, isSound] =
        AddGeometry(draft, *RequireBundle<BrickGeometryAsset>(draft, instanceId), instanceId);
    // A sticker's geometry already lies where it belongs.
    if (!PartExtensions::IsSticker(*PartRef)) geometry.Position();
    // This follows Position, because moving the root afterwards would drag the placed bones along.
    if (PartExtensions::IsFlex(*PartRef)) geometry.PositionBones();
    geometry.CreateBones();

    // The part takes over the geometry's world pose, which pushes the child away, and the local
    // reset brings it back. With the part at 0 and the geometry at x = 8, the part goes to 8, the
    // geometry briefly to 16 and then back to 8, so its bones also end where they were placed.
    TransformData::FromTransform(geometry.GetTransform()).ApplyToTransform(GetTransform());
    TransformData{}.ApplyToTransformLocal(geometry.GetTransform());
    CurrentGeometry = StandardGeometry = geometry;
    return isSound;
}

bool ScenePart::AddDefaultGeometry(const CompoundEntity& draft, const std::string& designId) {
    const auto [geometry, isSound] = AddGeometry(draft, *RequireBundle<BrickGeometryAsset>(draft, designId), designId);
    geometry.CreateBones();
    // CreateBones fills the map from the first bone on, so a map that is not empty has this key
    // and `at` does not throw.
    if (!geometry.Bones.empty()) geometry.Bones.at(PartRef->Bones.front().get())->SetLocalRotation({});
    geometry.Owner().name = designId + "-d";
    geometry.Owner().SetActive(false);
    CurrentGeometry = DefaultGeometry = geometry;
    return isSound;
}

bool ScenePart::SetupExistingGeometry(const CompoundEntity& draft, const std::string& instanceId,
                                      SceneObject& existing) {
    const bool isFoil = RequireBundle<BrickGeometryAsset>(draft, instanceId)->IsFoil();
    CurrentGeometry = existing.GetComponentInChildren<ScenePartGeometry>(Search::IncludeInactive);
    const bool isNew = !CurrentGeometry;
    if (isNew) CurrentGeometry = existing.AddComponent<ScenePartGeometry>();

    // Dress appends, so a geometry used again would be listed twice. ReleaseMaterials reads
    // Renderers, so references from an earlier dressing have to be given up before this point.
    Renderers.clear();
    TransparentRenderers.clear();
    const bool isSound = Dress(*CurrentGeometry, draft, instanceId, isFoil);
    if (isNew) CurrentGeometry->CreateBones();
    return isSound;
}

bool ScenePart::AddVariantGeometry(const CompoundEntity& draft, const CompoundEntity& variantDraft,
                                   std::shared_ptr<QORLib::Explode> explode, const std::string& variantId) {
    const std::string designId = std::to_string(PartRef->Design.Id);
    if (variantId == designId) {
        VariantGeometries[std::move(explode)] = nullptr;
        return true;
    }
    // The mesh comes from variantDraft, but Setup looks up designId in draft, so the materials
    // follow the part's own design. With design 42 and variant 57 the object ends up named
    // "42-v57".
    const auto [geometry, isSound] =
        AddGeometry(draft, *RequireBundle<BrickGeometryAsset>(variantDraft, variantId), designId);
    geometry.CreateBones();
    if (CurrentGeometry) CopyBoneTransformations(*CurrentGeometry, geometry);
    geometry.Owner().name = designId + "-v" + variantId;
    geometry.Owner().SetActive(false);
    VariantGeometries[std::move(explode)] = geometry;
    return isSound;
}

void ScenePart::UseVariantGeometry(const std::shared_ptr<QORLib::Explode>& explode) {
    if (!explode) return ReplaceCurrentGeometry(StandardGeometry);
    // An entry may be null, which means the default geometry, so it is the key that is tested and
    // not the value.
    if (VariantGeometries.contains(explode)) ReplaceCurrentGeometry(VariantGeometries.at(explode));
}

void ScenePart::ReplaceCurrentGeometry(Ref<ScenePartGeometry> geometry) {
    // A plain rigid part has no default geometry apart from its standard one.
    if (!geometry) geometry = DefaultGeometry ? DefaultGeometry : StandardGeometry;
    if (!geometry || geometry == CurrentGeometry) return;
    CopyTransformation(CurrentGeometry->GetTransform(), geometry->GetTransform());
    CurrentGeometry->Owner().SetActive(false);
    geometry->Owner().SetActive(true);
    CurrentGeometry = geometry;
}

void ScenePart::CopyTransformation(Transform& from, Transform& to) {
    TransformData::FromTransform(PoseCarrier(from)).ApplyToTransform(PoseCarrier(to));
}

// Both maps are keyed by the same part's bones, and a bone that either side lacks is skipped. The
// map is ordered by address, not parent first, which does no harm because the poses are local.
void ScenePart::CopyBoneTransformations(const ScenePartGeometry& from, ScenePartGeometry& to) {
    for (const auto& [bone, transform] : from.Bones) {
        if (const auto twin = to.Bones.find(bone); twin != to.Bones.end()) {
            TransformData::FromTransformLocal(*transform).ApplyToTransformLocal(*twin->second);
        }
    }
}

void ScenePart::ToggleDefaultOrStandardGeometry(bool on) {
    const Ref<ScenePartGeometry> plain = DefaultGeometry ? DefaultGeometry : StandardGeometry;
    if (!CurrentGeometry || !plain || CurrentGeometry == DefaultGeometry) return;
    // A rigid part that shows its standard geometry has nothing to switch and only changes pose. A
    // flex part swaps its standard geometry for the default one.
    if (plain != CurrentGeometry) {
        plain->Owner().SetActive(on);
        CurrentGeometry->Owner().SetActive(!on);
    }
    // The swap does not look at `on`, so calls have to alternate between true and false; the same
    // value twice would swap the poses back.
    ToggleOriginalTransformation(*plain);
}

void ScenePart::ToggleOriginalTransformation(ScenePartGeometry& geometry) {
    geometry.ToggleDefaultTransformation();
    OriginalTransformData.SwapLocal(GetTransform());
}

void ScenePart::SetDecorationsFromAsset(const std::string& surfaceName, const std::string& decorationName,
                                        const CompoundDecorationAsset& brief) {
    const auto texture = brief.GetAtomicDecoration(decorationName);
    if (!texture || !StandardGeometry) return;
    if (ScenePartGeometry::IsPaintSurface(surfaceName)) {
        StandardGeometry->Paint(texture, brief.Args.Revision);
    } else {
        StandardGeometry->Print(surfaceName, texture, brief.Args.Revision);
    }
}

void ScenePart::ReleaseMaterials() {
    // Clearing the flag first lets the references go once for each dressing; Dress sets it again.
    if (!std::exchange(_holdsMaterials, false)) return;
    for (const Ref<Renderer>& renderer : Renderers) {
        if (renderer) MaterialExtensions::ReleaseReference(*renderer);
    }
}

}  // namespace PLIX::ZoruvARO
