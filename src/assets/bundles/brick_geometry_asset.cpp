/*
 * Reads a brick's geometry, maps and texts out of a bundle and owns them until they are replaced
 * or unloaded. Contents lists the entries expected in the bundle, and OnFinishedSuccessful loads
 * them by the same names and under the same conditions, so the two must change together. An asset
 * can also wrap a scene object made elsewhere; CustomGeometry marks that case and keeps the object
 * from being destroyed here.
 */
#include "assets/bundles/brick_geometry_asset.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "frame/log_categories.h"
#include "frame/rendering/device_tier.h"
#include "frame/scene/meshes.h"

namespace PLIX::ZoruvARO {

namespace {

constexpr float BrickGap = 0.006f;
// In the mesh's own units, as it is added to the vertices before any transform.
constexpr float DecorationLift = 0.01f;

// Turns each field into text. A missing or null field, an object or an array gives an empty
// string, while the number 12 gives "12" and true gives "true". Text that is not valid JSON makes
// the parser throw.
BrickGeometryAsset::PartInfo ReadPartInfo(std::string_view text) {
    const auto json = nlohmann::json::parse(text);
    const auto field = [&](const char* name) -> std::string {
        const auto value = json.find(name);
        if (value == json.end() || value->is_null() || value->is_structured()) return {};
        return value->is_string() ? value->get<std::string>() : value->dump();
    };
    // Filled in by position, so the order must follow the fields of PartInfo. As all the values
    // are strings, the compiler would not notice a swap.
    return {field("ItemId"),      field("Name"),          field("Item"),
            field("SuperDesign"), field("ElementLength"), field("ImprintetElementNumber"),
            field("IsFoil")};
}

}  // namespace

BrickGeometryAsset::BrickGeometryAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

// Needs no loading: the asset is Complete at once, or marked invalid if there is no geometry.
BrickGeometryAsset::BrickGeometryAsset(Ref<SceneObject> geometry)
    : BundleAsset({.ID = geometry ? geometry->name : ""}, nullptr), FbxGeometry(geometry), CustomGeometry(true) {
    MarkedInvalid = !geometry;
    if (geometry) Status = EntityStatus::Complete;
}

BrickGeometryAsset::~BrickGeometryAsset() { ReleaseGeometry(); }

// False as long as no part data has been read.
bool BrickGeometryAsset::IsFoil() const { return PartMetaData && Utils::ConvertStringToBool(PartMetaData->IsFoil); }

bool BrickGeometryAsset::OnFinishedSuccessful() {
    // Nothing is kept until all of it has been read.
    const auto take = [this](const Kiro::Bundle& bundle) -> std::optional<std::string> {
        Prototype geometry = bundle.LoadObject(Args.ID);
        // Only the geometry is required. Missing maps or texts do not make the reading fail here.
        if (!geometry) return Describe() + " did not have any FBX content in it. Notify Pipeline team";
        auto normalMap = IgnoreNormalMaps || DeviceTier::IsLowTierDevice() ? nullptr : bundle.LoadTexture("shell");
        auto alphaMap = bundle.LoadTexture("alpha");
        if (const auto info = bundle.LoadText(PART_INFO_FILE); info && !info->empty())
            PartMetaData = ReadPartInfo(*info);

        if (ScaleDownBricks) Utils::ScaleDownTransform(*geometry, BrickGap);
        if (OffsetDecorationSurfaces) OffsetSurfaces(geometry.Get());

        // A bundle without geometry has returned by now, so the previous geometry and maps outlive
        // that failure. This call also clears the map members, so the new maps must be assigned
        // after it.
        ReleaseGeometry();
        FbxGeometry = geometry.Release();
        MetaXml = bundle.LoadText(Args.ID + "_meta");
        ShellNormalMap = std::move(normalMap);
        AlphaMap = std::move(alphaMap);
        return std::nullopt;
    };
    return TakeContents(ZoruvAROLogCategories::BrickGeometryAsset, take);
}

// For the ID "12" this lists the object "12", the texts "12_meta" and the part info file, and the
// texture "alpha". "shell" joins them only when OnFinishedSuccessful would load it.
Kiro::Bundle::Contents BrickGeometryAsset::Contents() const {
    using Kind = Kiro::Bundle::Kind;
    using enum Kiro::Bundle::Contents::Which;
    Kiro::Bundle::Contents contents{{{Kind::Object, Named, BundleBounds::Geometry, Args.ID},
                                     {Kind::Text, Named, BundleBounds::Text, Args.ID + "_meta"},
                                     {Kind::Text, Named, BundleBounds::Text, std::string(PART_INFO_FILE)},
                                     {Kind::Texture, Named, BundleBounds::PictureFile(Pictures()), "alpha"}},
                                    BundleBounds::Bundle};
    if (!IgnoreNormalMaps && !DeviceTier::IsLowTierDevice())
        contents.rules.push_back({Kind::Texture, Named, BundleBounds::PictureFile(Pictures()), "shell"});
    return contents;
}

// Lifts the decorated surfaces off what lies beneath by moving each vertex along its normal: with
// a unit normal pointing up, a height of 1 becomes 1.01.
void BrickGeometryAsset::OffsetSurfaces(Ref<SceneObject> geometry) {
    if (!geometry) return;
    for (const auto& renderer : geometry->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        const Ref<Transform> parent = renderer->GetTransform().Parent();
        const std::shared_ptr<Mesh> mesh = renderer->SharedMesh();
        // The parent's name decides, not that of the object with the renderer.
        if (!parent || !parent->Name().starts_with("Decoration")) continue;
        // The loop pairs normals with positions by index, so a mesh without a normal for each
        // vertex is left alone.
        if (!mesh || mesh->Normals().size() != mesh->Positions().size()) continue;

        std::vector<Vector3> positions = mesh->Positions();
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] += mesh->Normals()[i] * DecorationLift;
        // Changes the shared mesh itself, so the lift adds up if it is applied to the same mesh
        // again.
        mesh->SetPositions(std::move(positions));
    }
}

// Custom geometry survives this, though the status goes back to Init all the same.
void BrickGeometryAsset::UnloadResources() {
    Unload();
    ReleaseGeometry();
    MetaXml.reset();
    Status = EntityStatus::Init;
}

// Custom geometry belongs to whoever passed it in. Otherwise the reference is emptied as the
// object is destroyed, so a second call does nothing. Resetting the maps gives up only this
// asset's share, and a material that still uses one keeps it alive.
void BrickGeometryAsset::ReleaseGeometry() {
    if (CustomGeometry) return;
    if (FbxGeometry) DestroyNow(std::exchange(FbxGeometry, {}));
    ShellNormalMap.reset();
    AlphaMap.reset();
}

}  // namespace PLIX::ZoruvARO
