/*
 * Builds a brick in the scene from its description, then changes how it looks as a whole. Setup
 * binds the draft and the brick, makes the parts with their geometry, moves the brick to the pose
 * of one of them and measures it. ConstructWithExistingParts does the part step for objects
 * already in the scene, and needs QuickSetup before it. Adopt gathers the parts' renderers into
 * the brick's lists, through which visibility and selection reach them. The ids of the brick and
 * part at hand are left in MaterialFactory, which the bricks share, so they are built one after
 * another.
 */
#include "model/scene/scene_brick.h"

#include <fmt/core.h>

#include "assets/bundles/brick_geometry_asset.h"
#include "frame/constants.h"
#include "frame/utils/collections.h"
#include "frame/utils/numbers.h"
#include "model/drafts/find_bundle.h"
#include "model/materials/material_extensions.h"
#include "model/materials/material_factory.h"
#include "model/queries/brick_queries.h"

namespace PLIX::ZoruvARO {
namespace {

// Each element must have a brick, since the result of brickOf is dereferenced. For looks A, B, A
// the tally holds A with the third brick and 2, and B with the second and 1.
template <class T, class BrickOf>
SceneBrick::Tally<T> CountByLook(std::span<const T> bricks, BrickOf brickOf) {
    SceneBrick::Tally<T> tally;
    for (const T& brick : bricks) {
        auto& [last, count] = tally[BrickExtensions::UniqueEOPTag(*brickOf(brick))];
        last = brick;
        ++count;
    }
    return tally;
}

}  // namespace

bool SceneBrick::QuickSetup(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick) {
    Draft = std::move(draft);
    Brick = std::move(brick);
    IsStickerBrick = BrickExtensions::IsStickerBrick(*Brick);
    MaterialFactory::brickId = Brick->Design.Id;
    return true;
}

bool SceneBrick::Setup(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick, bool useFirstPart,
                       bool useDefaultGeometry, bool buildCollisionVolumes) {
    QuickSetup(std::move(draft), std::move(brick));
    // all_of stops at the first part that fails. If the second of three fails, the first is in
    // Parts, the third is never made, the brick takes the first one's pose, and Setup returns
    // false without bounds or a size.
    const bool isSound = std::ranges::all_of(
        Brick->Parts, [&](const auto& part) { return CreatePart(part, useDefaultGeometry, buildCollisionVolumes); });
    // A part is adopted only after its geometry succeeded, so Parts is empty when the very first
    // one fails or the brick has none.
    if (Parts.empty()) throw InvalidOperationError("Brick '" + Id() + "' has no part to take its pose from");
    if (IsStickerBrick) LoadDieCut();
    TakePoseOf(useFirstPart ? *Parts.front() : *Parts.back());
    if (!isSound) return false;

    CalculateBounds(true);
    if (Parts.size() == 1) {
        const auto geometry = std::dynamic_pointer_cast<BrickGeometryAsset>(Draft->GetDataEntities()->front());
        if (geometry && geometry->PartMetaData) SizeIndicator = geometry->PartMetaData->ElementLength;
    }
    return true;
}

/// Tells the material factory which part comes next, and gives its instance id.
std::string SceneBrick::BeginPart(const QORLib::Part& part) const {
    const std::string id = BrickExtensions::GetBrickPartInstanceID(*Brick, part);
    // An id that does not parse as an int becomes -1. This is set before the geometry is dressed,
    // which is when the factory changes the materials.
    MaterialFactory::partId = Utils::TryParseInt(id).value_or(-1);
    MaterialFactory::partRevision = part.Shape().Revision;
    return id;
}

bool SceneBrick::CreatePart(const std::shared_ptr<QORLib::Part>& part, bool useDefaultGeometry,
                            bool buildCollisionVolumes) {
    const std::string id = BeginPart(*part);
    // A child from the start, so that a part that fails goes when the brick does.
    ScenePart& scenePart = *SceneObject::Create(id, GetTransform())->AddComponent<ScenePart>();
    // This sets the world pose, whatever the brick's own pose is. A sticker's geometry is not
    // positioned afterwards, so it depends on the part starting from here.
    TransformData{}.ApplyToTransform(scenePart.GetTransform());
    scenePart.Init(part, id);

    // Flex and variant parts get the default geometry first, from the bundle of their design id;
    // other parts get only the standard one. The order matters, because the later call decides
    // CurrentGeometry.
    const bool hasOwnShape = PartExtensions::IsVariant(*part) || PartExtensions::IsFlex(*part);
    if (hasOwnShape && !scenePart.AddDefaultGeometry(*Draft, std::to_string(part->Design.Id))) return false;
    if (hasOwnShape && useDefaultGeometry) {
        // StandardGeometry stays empty in this case, so no collision volumes are built either.
        scenePart.DefaultGeometry->Owner().SetActive(true);
    } else if (!scenePart.AddStandardGeometry(*Draft, id)) {
        return false;
    }
    Adopt(scenePart);

    if (buildCollisionVolumes && scenePart.StandardGeometry) {
        ScenePartGeometry::CreateCollisionVolumes(scenePart.StandardGeometry->GetTransform(),
                                                  RequireBundle<BrickGeometryAsset>(*Draft, id)->MetaXml.value_or(""));
    }
    return true;
}

void SceneBrick::ConstructWithExistingParts(
    const std::vector<std::pair<std::shared_ptr<QORLib::Part>, Ref<SceneObject>>>& parts) {
    for (const auto& [part, object] : parts) {
        const std::string id = BeginPart(*part);
        const Ref<ScenePart> scenePart = object->AddComponent<ScenePart>();
        scenePart->Init(part, id);
        scenePart->SetupExistingGeometry(*Draft, id, object->GetTransform().Child(0)->Owner());
        Adopt(scenePart);
    }
}

// The lists are copied, so a part must be dressed before it is adopted. Renderers it gains later,
// as from AddVariantGeometry, are not added here.
void SceneBrick::Adopt(Ref<ScenePart> part) {
    Parts.push_back(part);
    std::ranges::copy(part->Renderers, std::back_inserter(Renderers));
    std::ranges::copy(part->TransparentRenderers, std::back_inserter(TransparentRenderers));
}

void SceneBrick::LoadDieCut() {
    const auto instance = Instantiate(*RequireBundle<BrickGeometryAsset>(*Draft, Id())->FbxGeometry, GetTransform());
    SceneObject& outline = instance->GetComponentInChildren<MeshRenderer>(Search::IncludeInactive)->Owner();
    outline.name = "DieCut_" + Id() + "_";
    outline.SetActive(false);
    outline.GetTransform().SetParent(GetTransform());
    outline.GetTransform().SetLocalScale(Vector3(1));
    TransformData{}.ApplyToTransformLocal(outline.GetTransform());
    // The renderer may sit on the root of the instance or below it. Below, the outline has already
    // moved to the brick and the rest can go; on the root, this would destroy the outline itself.
    if (&outline != instance.Get()) DestroyNow(instance);

    _dieCut = outline.AddComponent<StickerDieCut>();
    _dieCut->Init();
    if (!Renderers.empty()) _dieCut->meshRenderer->SetSharedMaterial(Renderers.front()->SharedMaterial());
}

/// The parts stay where they are in the world, and remember where that is within the brick.
void SceneBrick::TakePoseOf(const ScenePart& anchor) {
    // Moving the brick carries its children along, so their world poses are saved first and put
    // back after. With the anchor at x = 8 and another part at x = 10, an unrotated brick moves to
    // 8 and the parts end at 0 and 2 within it.
    std::vector<TransformData> poses;
    poses.reserve(Parts.size());
    for (const Ref<ScenePart>& part : Parts) poses.push_back(TransformData::FromTransform(part->GetTransform()));
    TransformData::FromTransform(anchor.GetTransform()).ApplyToTransform(GetTransform());

    for (std::size_t i = 0; i < Parts.size(); ++i) {
        ScenePart& part = *Parts[i];
        poses[i].ApplyToTransform(part.GetTransform());
        // The caches hold local poses, so they are taken only once the brick and the part both
        // stand in their final place.
        part.CacheOriginalTransformation();
        if (part.DefaultGeometry) part.DefaultGeometry->CacheOriginalTransformation();
        if (part.StandardGeometry) part.StandardGeometry->CacheOriginalTransformation();
    }
}

bool SceneBrick::IsFlexBrick() const { return BrickExtensions::IsFlexBrick(*Brick); }

void SceneBrick::SetVisibility(SceneBrickVisibility visibility, bool force) {
    if (std::exchange(_visibility, visibility) == visibility && !force) return;
    using enum SceneBrickVisibility;
    switch (visibility) {
        case Visible: return SetLayers(LayerTable::OPAQUE_LAYER, LayerTable::TRANSPARENT_LAYER);
        case Ghosted: return SetLayers(LayerTable::GHOST_LAYER, LayerTable::GHOST_TRANSPARENT_LAYER);
        case Hidden: return SetLayers(LayerTable::INVISIBLE_LAYER, LayerTable::INVISIBLE_LAYER);
    }
}

void SceneBrick::SetLayers(const RenderingLayer& opaque, const RenderingLayer& transparent) {
    for (const Ref<Renderer>& renderer : Renderers) {
        if (renderer) renderer->Owner().layer = opaque;
    }
    // The loop above gave these renderers the opaque layer too, so this one has to come second.
    for (const Ref<Renderer>& renderer : TransparentRenderers) {
        if (renderer) renderer->Owner().layer = transparent;
    }
}

void SceneBrick::ToggleSelectionStencil(bool on) {
    Select(on, [](const Material& source) {
        const std::string name = MaterialExtensions::CleanName(source) + Constants::MP_STENCIL;
        return MaterialFactory::ConstructSelectionStencilMaterial(source, name);
    });
}

void SceneBrick::ToggleSelectionMark(bool on, float mark) {
    Select(on, [mark](const Material& source) {
        // The mark enters the name in thousandths: 0.25 adds 250. Marks that round to the same
        // thousandth share a name for the same source.
        const std::string name =
            fmt::format("{}{}{}", MaterialExtensions::CleanName(source), Constants::MP_MARK, std::lrint(mark * 1000));
        return MaterialFactory::ConstructSelectionMarkMaterial(source, name, mark);
    });
}

// Emptying the buffer while restoring means that a second call with `on` false changes nothing.
// All material slots of a renderer get the same highlight, so the whole list is saved before it is
// filled.
void SceneBrick::Select(bool on, const std::function<std::shared_ptr<Material>(const Material&)>& highlight) {
    // Restore first either way, or selecting twice would remember a highlight as the original.
    for (auto& [renderer, materials] : std::exchange(_materialBuffer, {})) {
        if (renderer) renderer->sharedMaterials = std::move(materials);
    }
    if (!on) return;
    for (const Ref<Renderer>& renderer : Renderers) {
        if (!renderer || !renderer->SharedMaterial()) continue;
        _materialBuffer.emplace_back(renderer, renderer->sharedMaterials);
        std::ranges::fill(renderer->sharedMaterials, highlight(*renderer->SharedMaterial()));
    }
}

void SceneBrick::ReplaceRenderers(const SceneObject& removedPart, const SceneObject& addedPart) {
    const auto removed = removedPart.GetComponent<ScenePart>(), added = addedPart.GetComponent<ScenePart>();
    if (!removed || !added) return;
    std::erase_if(Renderers, [&](const Ref<Renderer>& renderer) { return Utils::Has(removed->Renderers, renderer); });
    std::ranges::copy(added->Renderers, std::back_inserter(Renderers));
}

void SceneBrick::AddPartsFromBrick(SceneBrick& other) {
    // The lists are swapped out, which leaves the other brick without parts or renderers, so its
    // later calls cannot reach what moved here.
    for (const Ref<ScenePart>& part : std::exchange(other.Parts, {})) {
        part->GetTransform().SetParent(GetTransform());
        Parts.push_back(part);
    }
    std::ranges::copy(std::exchange(other.Renderers, {}), std::back_inserter(Renderers));
    std::ranges::copy(std::exchange(other.TransparentRenderers, {}), std::back_inserter(TransparentRenderers));
    IsCombined = true;
}

void SceneBrick::ToggleDefaultGeometries(bool on) {
    for (const Ref<ScenePart>& part : Parts) part->ToggleDefaultOrStandardGeometry(on);
}

SceneBrick::Tally<Ref<SceneBrick>> SceneBrick::CountUniqueBricks(std::span<const Ref<SceneBrick>> bricks) {
    return CountByLook(bricks, [](const Ref<SceneBrick>& brick) { return brick->Brick; });
}

SceneBrick::Tally<BrickInfo> SceneBrick::CountUniqueBricks(std::span<const BrickInfo> bricks) {
    return CountByLook(bricks, [](const BrickInfo& info) { return info.brick; });
}

Ref<SceneBrick> SceneBrickFactory::CreateBrick(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick,
                                               Ref<Transform> parent, std::string name,
                                               std::shared_ptr<QORLib::Bag> bag, bool useFirstPart,
                                               bool useDefaultGeometry) {
    const Ref<SceneBrick> sceneBrick = SceneObject::Create(std::move(name))->AddComponent<SceneBrick>();
    sceneBrick->Bag = std::move(bag);
    sceneBrick->GetTransform().SetParent(parent);
    // The parent is set before this because Setup works with world poses. An exception from it
    // passes through to the caller.
    const bool isSound = sceneBrick->Setup(std::move(draft), std::move(brick), useFirstPart, useDefaultGeometry, false);
    return isSound ? sceneBrick : nullptr;
}

}  // namespace PLIX::ZoruvARO
