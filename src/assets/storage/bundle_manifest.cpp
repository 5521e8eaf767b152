/*
 * Reads the published checksum manifest into three tables and turns a bundle asset into the name
 * and version under which the disk cache looks it up. LoadFromAsset fills one table per section;
 * GetBundleEntry then asks FindChecksum, which picks the table through ChecksumsFor. It has to run
 * after LoadFromAsset to be of use: with empty tables no checksum is found, and each bundle gets a
 * random version.
 */
#include "assets/storage/bundle_manifest.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/types/text_assets.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"

namespace PLIX::ZoruvARO {

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::Storage;
constexpr const char* NoChecksum = "nonce";

void ReadManifestEntries(pugi::xml_node section, BundleManifest::Checksums& checksums) {
    for (const pugi::xml_node entry : section.children()) {
        const pugi::xml_attribute id = entry.attribute("id"), revision = entry.attribute("revision");
        // Only a missing attribute skips the entry. A revision that is present but empty passes
        // and is filed under "latest".
        if (!id || !revision) continue;
        const pugi::xml_node variant = entry.find_child(
            [](pugi::xml_node child) { return child.attribute("name").value() == PLIXApplication::PlatformTag; });
        // The entry is stored even without a variant: pugixml lets a null node be queried, so the
        // checksum falls back to the placeholder. FindChecksum then finds the id and logs nothing
        // more. A repeated id and revision overwrites the earlier checksum.
        if (!variant) PLIXLogger::LogInfo(Category, "Couldn't find checksum for brick '{0}' in manifest", id.value());
        checksums[id.value()][*revision.value() ? revision.value() : "latest"] =
            variant.attribute("checksum").as_string(NoChecksum);
    }
}

}  // namespace

void BundleManifest::LoadFromAsset(const XmlAsset& asset) {
    const pugi::xml_document document = OtherExtensions::GetXmlDocument(asset.XmlText.value_or(""));
    // A missing root or section is a null node without children, so its table stays as it was.
    const pugi::xml_node root = document.child("PLIXAssetBundleManifest");
    ReadManifestEntries(root.child("Bricks"), brickBundleHashes);
    ReadManifestEntries(root.child("Decorations"), compoundDecoBundleHashes);
    ReadManifestEntries(root.child("StickerSheets"), stickerSheetBundleHashes);
}

const BundleManifest::Checksums* BundleManifest::ChecksumsFor(const BundleAsset& asset) const {
    // typeid compares the dynamic type, so a subclass of BrickGeometryAsset does not match here
    // and needs an override of this method.
    if (typeid(asset) == typeid(BrickGeometryAsset)) return &brickBundleHashes;
    if (typeid(asset) == typeid(CompoundDecorationAsset)) return &compoundDecoBundleHashes;
    if (typeid(asset) == typeid(StickerSheetAsset)) return &stickerSheetBundleHashes;
    return nullptr;
}

CachedBundle BundleManifest::GetBundleEntry(const BundleAsset& asset) const {
    const std::string& revision = asset.Args.Revision;
    // Without a revision the manifest is not consulted, so such a bundle gets a new version on
    // each call.
    std::string checksum = revision.empty() ? NoChecksum : FindChecksum(asset);
    // The placeholder vouches for nothing, and a random version is never found in the cache.
    if (checksum == NoChecksum) checksum.clear();
    // The version is derived from the checksum, so a new checksum leads to a new version. With ID
    // 3001 and no revision the name ends in "_3001_latest".
    return {
        fmt::format("{}_{}_{}", ShortTypeName(typeid(asset)), asset.Args.ID, revision.empty() ? "latest" : revision),
        checksum.empty() ? Hash128::Unique() : Hash128::Of(checksum), checksum};
}

std::string BundleManifest::FindChecksum(const BundleAsset& asset) const {
    const AssetArgs& args = asset.Args;
    const Checksums* checksums = ChecksumsFor(asset);
    if (!checksums) {
        PLIXLogger::LogInfo(Category, "No checksum map exists for BundleAsset type '{0}'", FullTypeName(typeid(asset)));
    } else if (const auto revisions = checksums->find(args.ID); revisions != checksums->end()) {
        if (const auto found = revisions->second.find(args.Revision); found != revisions->second.end())
            return found->second;
        PLIXLogger::LogInfo(Category, "{2} Bundle with ID '{0}' not found in manifest for revision '{1}'", args.ID,
                            args.Revision, FullTypeName(typeid(asset)));
    } else if (!checksums->empty()) {
        PLIXLogger::LogInfo(Category, "{1} Bundle with ID '{0}' does not exist in the manifest at all", args.ID,
                            FullTypeName(typeid(asset)));
    }
    return {};
}

}  // namespace PLIX::ZoruvARO
