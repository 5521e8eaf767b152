/*
 * Loads one local bundle when the component starts and puts its contents into the scene to be
 * looked at. The bundle type picks the function that shows it: a brick gets a material made with
 * its normal map, and pictures go onto the quad or copies of it. The web download is a separate
 * path that OnStart does not take; it goes through the request operator, and its brick appears
 * from a callback.
 */
#include "assets/bundles/asset_bundle_test.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/io/resources.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"

namespace PLIX::ZoruvARO {

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::AssetBundleTest;

// The quad must have a renderer; only a missing material is tolerated.
void ShowOn(const SceneObject& quad, std::shared_ptr<Texture> texture) {
    if (const auto material = quad.GetComponent<Renderer>()->OwnMaterial())
        material->SetMainTexture(std::move(texture));
}

}  // namespace

void AssetBundleTest::OnStart() {
    // A failure to clear is only logged, and loading goes on.
    PLIXLogger::LogDebug(Category, "Clear caching success -> {0}", BundleCache::Clear() ? "True" : "False");
    const AssetArgs args{.ID = AssetBundleID, .FullUrl = Utils::OfflineFilePath("TestAssetBundles/" + AssetBundleName)};
    PLIXLogger::LogDebug(Category, "Loading asset bundle on path {0}", args.FullUrl);
    // With None, the default, the path is logged but nothing is loaded.
    switch (BundleType) {
        case AssetBundleType::BrickGeometry: return ShowBrick(args);
        case AssetBundleType::DecorationBrief: return ShowDecorations(args);
        case AssetBundleType::StickerSheet: return ShowStickerSheet(args);
        case AssetBundleType::None: return;
    }
}

void AssetBundleTest::ShowBrick(const AssetArgs& args) {
    const auto brick = BundleLoader<BrickGeometryAsset>::LoadFileAsset(args);
    if (!brick->FbxGeometry) {
        return PLIXLogger::LogWarning(Category, "Could not find FBX in asset bundle {0}", AssetBundleName);
    }
    // Made before the normal map is looked for, so a bundle without one still shows its shape.
    const Ref<SceneObject> copy = Instantiate(*brick->FbxGeometry);
    // The asset leaves this empty on a low-tier device, so the warning below can appear there even
    // for a bundle that has the map.
    const std::shared_ptr<Texture> map = brick->ShellNormalMap;
    if (!map) return PLIXLogger::LogWarning(Category, "Could not find normal map in asset bundle {0}", AssetBundleName);

    ShowOn(*DecoQuad, map);
    map->wrapMode = WrapMode::Repeat;
    // Bundles bring no materials.
    const auto plastic = std::make_shared<Material>(*Resources::Load<Material>("PhysicalMaterials/ShinyPlastic"));
    // Keyword and texture belong together, since shaders of this kind usually ignore the map while
    // the keyword is off. Both go into the copy made above, so the loaded ShinyPlastic stays
    // unchanged.
    plastic->EnableKeyword("_NORMALMAP");
    plastic->SetTexture("_BumpMap", map);
    // The geometry must have a child named "Shell" with a renderer. Other parts keep what they
    // came with.
    copy->GetTransform().Find("Shell")->Owner().GetComponent<Renderer>()->SetSharedMaterial(plastic);
    PLIXLogger::LogDebug(Category, "Normal map width X height -> {0} X {1}", map->Width(), map->Height());
}

void AssetBundleTest::ShowDecorations(const AssetArgs& args) {
    const auto brief = BundleLoader<CompoundDecorationAsset>::LoadFileAsset(args);
    PLIXLogger::LogDebug(Category, "Decorations found in deco bundle -> {0}", brief->Decorations.size());
    // Only the first picture is shown, and an empty bundle leaves the quad as it was.
    if (!brief->Decorations.empty()) ShowOn(*DecoQuad, brief->Decorations.front());
}

// Lays out two rows, geometry at height 0 and pictures at height 5, with a step of 2 between
// neighbours. Index 3 stands at x = 6 in both, but the rows are counted separately and may differ
// in length.
void AssetBundleTest::ShowStickerSheet(const AssetArgs& args) {
    const auto sheet = BundleLoader<StickerSheetAsset>::LoadFileAsset(args);
    for (std::size_t i = 0; i < sheet->StickerGeometry.size(); ++i) {
        Instantiate(*sheet->StickerGeometry[i])->GetTransform().SetPosition({2 * i, 0, 0});
    }
    for (std::size_t i = 0; i < sheet->StickerDecorations.size(); ++i) {
        // DecoQuad serves as the template here, so it keeps its own picture.
        const Ref<SceneObject> quad = Instantiate(*DecoQuad);
        quad->GetTransform().SetPosition({2 * i, 5, 0});
        ShowOn(*quad, sheet->StickerDecorations[i]);
    }
}

void AssetBundleTest::DownloadWebBrick() {
    // The revision stands both in the arguments and in the query, so the two must be changed
    // together.
    const auto brick =
        BundleLoader<BrickGeometryAsset>::LoadWebAsset({.ID = webBrickId,
                                                        .FullUrl = webBrickAddress,
                                                        .Revision = "F",
                                                        .PreferredResponseType = ResponseRequest::OCTETSTREAM,
                                                        .Queries = {{"Revision", "F"}, {"Platform", "ios"}}});
    // Captures nothing, so it does not depend on this component still existing when the answer
    // comes. The geometry is touched only on Complete, and the cast holds because the entity
    // scheduled below is a BrickGeometryAsset.
    const auto show = [](EntityStatus status, const EntityPtr& entity) {
        PLIXLogger::LogDebug(Category, "status {0}", ToString(status));
        if (status == EntityStatus::Complete) Instantiate(*static_cast<BrickGeometryAsset&>(*entity).FbxGeometry);
    };
    RequestOperator::Instance().ScheduleSingle(brick, show, 1);
}

}  // namespace PLIX::ZoruvARO
