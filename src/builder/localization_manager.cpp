/*
 * Looks up the texts of the user interface in XML files, one for each culture. LoadLocalization
 * picks the file that fits a culture best and keeps it parsed; GetLocalizedString searches it by
 * path and turns to the default culture when it finds nothing.
 */
#include "builder/localization_manager.h"

#include "builder/log_categories.h"
#include "engine/io/files.h"
#include "frame/application/preferences.h"
#include "frame/logger.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

using ZavureZezorodLogCategories::DATA;

namespace {

// The key is the file's name without its extension. LoadLocalization searches in lower case, so
// the names must be in lower case to match. A missing folder gives an empty map, not an exception.
std::map<std::string, std::string> ReadCultures(std::string_view resourcesFolder) {
    std::map<std::string, std::string> files;
    std::error_code missingFolder;
    for (const auto& entry : std::filesystem::directory_iterator(Paths().resources / resourcesFolder, missingFolder)) {
        if (entry.path().extension() != ".xml") continue;
        if (auto text = Files::ReadShipped(entry.path())) files[entry.path().stem()] = std::move(*text);
    }
    return files;
}

// "de-at" gives "de"; a culture without a hyphen is returned whole.
std::string_view LanguageOf(std::string_view culture) { return culture.substr(0, culture.find('-')); }

}  // namespace

LocalizationManager::LocalizationManager(std::string_view resourcesFolder)
    : LocalizationManager(ReadCultures(resourcesFolder)) {}

LocalizationManager::LocalizationManager(std::map<std::string, std::string> culturesToFiles)
    : _culturesToFiles(std::move(culturesToFiles)) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::LoadLocalization(std::string_view culture) {
    _culture = Utils::ToLower(culture);
    _localizationPrefs = std::make_unique<Preferences>(GetLocalizationAsset(_culture));
}

const std::string& LocalizationManager::GetLocalizationAsset(const std::string& culture) const {
    if (const auto exact = _culturesToFiles.find(culture); exact != _culturesToFiles.end()) return exact->second;
    // Any region of the same language is better than the default. The map is sorted, so with
    // "de-at" and "de-de" present, "de-ch" gets "de-at".
    for (const auto& [name, text] : _culturesToFiles) {
        if (LanguageOf(name) == LanguageOf(culture)) return text;
    }
    PLIXLogger::LogWarning(DATA, "Couldn't find localization file for culture {0}", culture);
    const auto fallback = _culturesToFiles.find(DefaultCutlure);
    // Without the default file there is nothing left to return, so an empty folder shows up here
    // as an exception.
    if (fallback == _culturesToFiles.end()) throw FileNotFoundError("There are no texts for " + DefaultCutlure);
    return fallback->second;
}

std::string LocalizationManager::GetLocalizedString(const std::string& path) const {
    // Before LoadLocalization has run there are no preferences, and each lookup goes to the
    // default culture. An empty text counts as missing.
    std::string text = _localizationPrefs ? _localizationPrefs->GetPrefAsString(path) : "";
    if (!text.empty()) return text;

    PLIXLogger::LogWarning(DATA, "Couldn't load localized text at path '{0}' for culture '{1}'", path, _culture);
    // Parses the default file anew for each miss and keeps nothing. If this finds no text either,
    // the caller gets an empty string.
    text = Preferences(GetLocalizationAsset(DefaultCutlure)).GetPrefAsString(path);
    if (text.empty()) {
        PLIXLogger::LogWarning(DATA, "Couldn't load localized text at path '{0}' even for the default culture '{1}'",
                               path, DefaultCutlure);
    }
    return text;
}

}  // namespace PLIX::AB
