/*
 * Loads bundles of three kinds from the services through the request operator, then loads the same
 * entities again once memory is cleared and the services answer with errors. The manifest has to
 * be loaded first, since its checksum tables supply the ids and revisions that the bundles are
 * made from. The second pass can succeed only with what the first one left on disk.
 */
#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "assets/storage/bundle_manifest.h"
#include "assets/types/text_assets.h"
#include "support/services_test.h"

namespace PLIX::ZoruvARO {
namespace {

struct BakedBundlesTest : Testing::ServicesTest {
    // The result stays empty until the operator reports, so a batch that never reports counts as a
    // failure.
    bool Load(const EntityList& entities) {
        std::optional<EntityStatus> result;
        RequestOperator::Instance().ScheduleMany(
            entities, nullptr, 1, [&](EntityStatus status) { result = status; }, false);
        return StepUntil([&] { return result.has_value(); }) && result == EntityStatus::Complete;
    }

    /// The first few that the manifest lists.
    template <class T>
    void AddBundles(const BundleManifest::Checksums& checksums, EntityList& bundles) {
        ASSERT_FALSE(checksums.empty());
        int room = 8;
        for (const auto& [id, revisions] : checksums) {
            // Tested before it is lowered, so the values 8 down to 1 each let one bundle in.
            if (room-- > 0)
                bundles.push_back(AssetCache::GetAddBundleAssets<T>(provider, {{id, revisions.begin()->first}})[0]);
        }
    }

    std::shared_ptr<BundleManifest> manifest = std::make_shared<BundleManifest>();
    BaseAssetProvider provider{
        LoadMethod::WEB, LoadMethod::WEB, WebBackend::LIVE, manifest, std::make_shared<BaseEndpoints>(), true};
};

TEST_F(BakedBundlesTest, EachKindLoadsFromTheServicesAndThenFromTheDiskAlone) {
    provider.Endpoints->AddEndpoint("qorxservice", services.BaseUrl());
    const auto xml = provider.BundleManifestAsset("");
    ASSERT_TRUE(Load({xml}));
    manifest->LoadFromAsset(*xml);

    EntityList bundles;
    AddBundles<BrickGeometryAsset>(manifest->brickBundleHashes, bundles);
    AddBundles<CompoundDecorationAsset>(manifest->compoundDecoBundleHashes, bundles);
    AddBundles<StickerSheetAsset>(manifest->stickerSheetBundleHashes, bundles);
    EXPECT_TRUE(Load(bundles));

    AssetCache::ClearCache(true);
    Fail("/", "500");
    EXPECT_TRUE(Load(bundles));
    // A stored copy that fails its checksum is logged as a warning, so silence means that the
    // copies matched.
    EXPECT_THAT(Logged(LogLevel::Warn), testing::IsEmpty());
}

}  // namespace
}  // namespace PLIX::ZoruvARO
