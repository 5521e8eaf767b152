/*
 * Keeps a text and a time stamp for three catalogue files, both in memory and in a folder on the
 * device, and compares the stamps with the backend's to tell whether a download is due. The
 * constructor reads the folder and falls back, file by file, to the text that ships with the app.
 * After that a file's text and stamp change together, through Store or Discard. Sizes, names and
 * stamps are all reached through the File value used as an index.
 */
#include "avatar/service/cacher.h"

#include <nlohmann/json.hpp>

#include "avatar/types.h"
#include "engine/core/clock.h"
#include "engine/io/resources.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"
#include "frame/utils/json.h"

namespace PLIX::ZadaviVIZ {

namespace {

using File = Cacher::File;
using Times = BackendModifiedTimestamps;

// The tables below are indexed by int(file), so their entries must stand in the order of the File
// enumerators. A new enumerator needs an entry in each of them and a larger _texts array.
constexpr File AllFiles[] = {File::Manifest, File::Connectome, File::Items};
constexpr std::int64_t Times::* TimeOf[] = {&Times::LastManifestUpdate, &Times::LastFieldConnectomeUpdate,
                                            &Times::LastItemsUpdate};
constexpr const char* KeyOf[] = {"LastManifestUpdate", "LastFieldConnectomeUpdate", "LastItemsUpdate"};

std::string NameOf(File file) {
    if (file == File::Manifest) return fmt::format("{}{}", PLIXApplication::PlatformTag, Cacher::MANIFEST_NAME);
    return std::string(file == File::Items ? Cacher::ITEMS_NAME : Cacher::CONNECTOME_NAME);
}

std::string Shipped(std::string_view name) {
    return Resources::LoadText(fmt::format("{}/{}", Cacher::CACHE_FOLDER, name)).value_or("");
}

std::optional<Times> TryReadTimes(std::string_view text) {
    try {
        return Times::FromJson(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace

Times Times::FromJson(std::string_view text) {
    const Json::Value json = Json::Parse(text);
    if (!json.is_object()) throw FormatError("The change times are not a JSON object");
    Times times;
    for (const File file : AllFiles) times.*TimeOf[int(file)] = Json::Integer(json, KeyOf[int(file)]).value_or(0);
    return times;
}

std::string Times::ToJson() const {
    nlohmann::ordered_json json;
    for (const File file : AllFiles) json[KeyOf[int(file)]] = this->*TimeOf[int(file)];
    return json.dump();
}

Cacher::Cacher() : _folder(Paths().persistentData / CACHE_FOLDER) {
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);

    // Texts without readable times are not even opened, as nothing would tell their age: all three
    // then come from the shipped copies. Readable times with one empty or missing text replace
    // that one alone.
    const auto times = TryReadTimes(Files::Read(TimesPath()).value_or(""));
    _lastModified = times.value_or(Times());
    for (const File file : AllFiles) {
        _texts[int(file)] = std::make_shared<const std::string>(times ? Files::Read(PathOf(file)).value_or("") : "");
        if (_texts[int(file)]->empty()) UseShippedCopy(file);
    }
}

void Cacher::UseShippedCopy(File file) {
    _texts[int(file)] = std::make_shared<const std::string>(Shipped(NameOf(file)));
    // Only this file's stamp is taken, so the other two keep theirs. Shipped times that cannot be
    // read count as 0, which makes any positive backend time newer.
    _lastModified.*TimeOf[int(file)] = TryReadTimes(Shipped(CREATION_TIME)).value_or(Times()).*TimeOf[int(file)];
}

bool Cacher::ShouldGet(File file, const Times& backend) const {
    // A stamp from a clock that was set ahead and then put right would pass every backend time until the clock caught
    // up with it, and so would keep the catalogue as it was for years.
    const std::int64_t stamp = _lastModified.*TimeOf[int(file)];
    // With the clock at 180, a stamp of 100 against a backend time of 150 is fetched, a stamp of
    // 160 is kept, and a stamp of 200 is fetched because it lies in the future.
    return stamp < backend.*TimeOf[int(file)] || stamp > Time::UnixSeconds();
}

void Cacher::Store(File file, std::shared_ptr<const std::string> text) {
    try {
        // The disk comes first: if this write throws, text and stamp in memory stay as they were
        // and ShouldGet goes on asking for the file.
        Files::Replace(PathOf(file), *text);
        // Holders of a pointer from Shared keep the old text alive; a reference from Cached does
        // not, so it must not be held across this call.
        _texts[int(file)] = std::move(text);
        _lastModified.*TimeOf[int(file)] = Time::UnixSeconds();
        SaveChangeTimes();
    } catch (const std::system_error& failure) {
        PLIXLogger::LogWarning(ZadaviVIZLogCategories::DATA_FETCHING, failure.what());
    }
}

// The times file is left alone. At the next launch the missing text reads as empty, and the
// constructor takes the shipped copy with its own stamp again.
void Cacher::Discard(File file) {
    std::error_code ignored;
    std::filesystem::remove(PathOf(file), ignored);
    UseShippedCopy(file);
}

void Cacher::SaveChangeTimes() const { Files::Replace(TimesPath(), _lastModified.ToJson()); }

void Cacher::FlushCaches() const {
    if (!std::filesystem::exists(TimesPath())) return;
    for (const File file : AllFiles) std::filesystem::remove(PathOf(file));
    // Goes last, since the check at the top looks for it: if removing a text throws, the next call
    // still tries again. The copies in memory are not touched.
    std::filesystem::remove(TimesPath());
}

std::filesystem::path Cacher::PathOf(File file) const { return _folder / NameOf(file).append(JSON_EXTENSION); }

std::filesystem::path Cacher::TimesPath() const {
    return _folder / fmt::format("{}{}{}", CREATION_TIME, PLIXApplication::PlatformTag, JSON_EXTENSION);
}

}  // namespace PLIX::ZadaviVIZ
