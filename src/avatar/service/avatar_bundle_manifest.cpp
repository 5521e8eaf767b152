/*
 * Reads bundle checksums from JSON and lets a later text replace them in the same object, after a
 * refused checksum has triggered the one-time callback.
 */
#include "avatar/service/avatar_bundle_manifest.h"

#include <nlohmann/json.hpp>

#include "assets/bundles/decoration_assets.h"
#include "engine/core/console.h"
#include "frame/errors.h"
#include "frame/utils/json.h"

namespace PLIX::ZadaviVIZ {

ZavureZezorodBundleManifest::ZavureZezorodBundleManifest(std::string_view json) {
    const Json::Value manifest = Json::Parse(json);
    if (!manifest.is_object()) throw FormatError("The bundle manifest is not a JSON object");
    const auto read = [&](std::string_view section, Checksums& checksums) {
        for (const Json::Value& entry : Json::List(manifest, section)) {
            // Filed by id and then by revision. When both occur twice, the later entry wins.
            checksums[Json::Text(entry, "id")][Json::Text(entry, "revision")] = Json::Text(entry, "checksum");
        }
    };
    read("bricks", brickBundleHashes);
    read("decorations", compoundDecoBundleHashes);
}

void ZavureZezorodBundleManifest::OnChecksumRefused() {
    // The callback is emptied before it runs, so a further refusal, even during the call, finds
    // nothing to call.
    if (const auto call = std::exchange(OnFirstRefusal, nullptr)) call();
}

void ZavureZezorodBundleManifest::Replace(std::string_view json) {
    // Parsing into a separate manifest means that a throw leaves the present checksums untouched.
    // The callback and the fetching flag are not taken over.
    ZavureZezorodBundleManifest read(json);
    brickBundleHashes = std::move(read.brickBundleHashes);
    compoundDecoBundleHashes = std::move(read.compoundDecoBundleHashes);
}

const BundleManifest::Checksums* ZavureZezorodBundleManifest::ChecksumsFor(const BundleAsset& asset) const {
    if (typeid(asset) != typeid(StickerSheetAsset)) return BundleManifest::ChecksumsFor(asset);
    Console::Write(LogType::Warning, "Not yet supported for sticker sheets");
    return nullptr;
}

}  // namespace PLIX::ZadaviVIZ
