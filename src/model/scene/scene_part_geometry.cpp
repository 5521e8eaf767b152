/*
 * Prepares one instance of a part's geometry for drawing and ties its transforms to the bones of
 * the model. Setup stores the part, fills in the common parts, lists the renderers, and then
 * applies materials, decorations and layers. The bone and position methods read the part that
 * Setup stored, so they come after it. Flex parts use the skeleton inside the geometry, while
 * other parts get new objects for their bones.
 */
#include "model/scene/scene_part_geometry.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "frame/rendering/rendering_layers.h"
#include "frame/utils/collections.h"
#include "model/drafts/find_bundle.h"
#include "model/materials/material_factory.h"
#include "model/queries/brick_queries.h"

namespace PLIX::ZoruvARO {
namespace {

// Sets the world pose, so a parent has to be placed before its children.
void Place(Transform& transform, const QORLib::Transformation& inModel) {
    TransformData{QORExtensions::ToKiroPose(inModel)}.ApplyToTransform(transform);
}

}  // namespace

bool ScenePartGeometry::Setup(const CompoundEntity& draft, std::shared_ptr<QORLib::Part> part,
                              const std::string& partId, bool isFoil) {
    PartRef = std::move(part);
    Owner().name = partId;
    // Runs before the renderers are gathered, so that those it adds get a layer and a place in the
    // list as well.
    PopulateCommonParts(GetTransform(), IsTransparent(), partId);

    Renderers = Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    TransparentRenderers.clear();
    for (const Ref<Renderer>& renderer : Renderers) renderer->Owner().layer = LayerTable::OPAQUE_LAYER;

    if (PartExtensions::IsSticker(*PartRef)) {
        SetupSticker(draft);
        return true;
    }
    SetMaterials(*RequireBundle<BrickGeometryAsset>(draft, partId), isFoil);
    // On failure the foil step is skipped, but Renderers is already filled, so the caller can
    // still collect and release them.
    if (!SetDecorations(draft)) return false;

    if (isFoil) {
        const FoilRenderers foil = GetFoilPartObjects();
        ApplyFoilPartFix(foil);
        if (foil.front) HandleTransparentPart(foil.front);
        if (foil.back) HandleTransparentPart(foil.back);
    }
    return true;
}

bool ScenePartGeometry::IsTransparent() const {
    return std::ranges::any_of(PartRef->Surfaces, [](const QORLib::SurfaceDescription& surface) {
        return MaterialFactory::IsSeeThrough(MaterialFactory::Instance().GetMaterialColor(surface.ColorId));
    });
}

void ScenePartGeometry::HandleTransparentPart(Ref<Renderer> renderer) {
    // A renderer without a material counts as opaque. A queue equal to RenderQueue::Transparent
    // already counts as transparent.
    const auto material = renderer->SharedMaterial();
    const bool transparent = material && material->GetRenderQueue() >= RenderQueue::Transparent;
    renderer->Owner().layer = transparent ? LayerTable::TRANSPARENT_LAYER : LayerTable::OPAQUE_LAYER;
    if (transparent && !Utils::Has(TransparentRenderers, renderer)) TransparentRenderers.push_back(renderer);
}

void ScenePartGeometry::CreateBones() {
    Bones.clear();
    if (PartExtensions::IsFlex(*PartRef)) {
        const auto skeleton = SkeletonBones();
        for (std::size_t i = 0; i < skeleton.size(); ++i) Bones[PartRef->Bones[i].get()] = skeleton[i];
        return;
    }
    Transform& group = SceneObject::Create("Bones", GetTransform())->GetTransform();
    for (const auto& bone : PartRef->Bones) {
        // The size grows only when the bone is stored below, so the names run Bone_0, Bone_1 and
        // so on.
        Transform& transform = SceneObject::Create("Bone_" + std::to_string(Bones.size()), group)->GetTransform();
        Place(transform, bone->Transformation);
        Bones[bone.get()] = transform;
    }
}

void ScenePartGeometry::Position() { Place(GetTransform(), PartExtensions::GetTransformation(*PartRef)); }

// The skeleton comes depth first, so each parent is placed before its children and does not shift
// them afterwards.
void ScenePartGeometry::PositionBones() {
    const auto skeleton = SkeletonBones();
    for (std::size_t i = 0; i < skeleton.size(); ++i) Place(*skeleton[i], PartRef->Bones[i]->Transformation);
}

std::vector<Ref<Transform>> ScenePartGeometry::SkeletonBones() const {
    const Ref<Transform> skeleton = GetTransform().Find(Constants::SKELETON_NAME);
    if (!skeleton || skeleton->ChildCount() == 0) throw FormatError("Flex part '" + Name() + "' has no skeleton");
    auto bones = skeleton->Child(0)->Owner().GetComponentsInChildren<Transform>(Search::IncludeInactive);
    // The shorter side decides. With 12 transforms and 10 bones the last two transforms are left
    // out; with 8 and 10 the last two bones get no transform. This keeps the index into
    // PartRef->Bones valid for the callers.
    bones.resize(std::min(bones.size(), PartRef->Bones.size()));
    return bones;
}

Ref<Renderer> ScenePartGeometry::RendererAt(std::string_view path) const {
    const Ref<Transform> child = GetTransform().Find(path);
    return child ? child->Owner().GetComponent<Renderer>() : nullptr;
}

// A missing group gives an empty list, and renderers deeper than the direct children are not
// found.
RendererList ScenePartGeometry::RenderersIn(std::string_view group) const {
    RendererList renderers;
    if (const Ref<Transform> parent = GetTransform().Find(group)) {
        for (const Transform* child : parent->ChildSpan()) {
            if (const auto renderer = child->Owner().GetComponent<Renderer>()) renderers.push_back(renderer);
        }
    }
    return renderers;
}

void ScenePartGeometry::Report(const std::string& message, bool popup) {
    // The checker is optional; the warning is logged with or without it.
    if (ContentChecker) ContentChecker->RecordError(ContentErrorType::Inconsistency, message);
    PLIXLogger::Log(ZoruvAROLogCategories::Model, popup, LogLevel::Warn, message);
}

}  // namespace PLIX::ZoruvARO
