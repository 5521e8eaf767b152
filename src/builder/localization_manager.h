#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "frame/namespaces.h"

namespace PLIX {
class Preferences;
}

namespace PLIX::AB {

/// The texts of the screens in the user's culture: one XML file for each culture, named like "de-de".
class LocalizationManager {
public:
    static inline const std::string DefaultCutlure = "en-us";

    /// Takes every text file of this resource folder.
    explicit LocalizationManager(std::string_view resourcesFolder);
    explicit LocalizationManager(std::map<std::string, std::string> culturesToFiles);
    ~LocalizationManager();

    void LoadLocalization(std::string_view culture);
    /// For a path such as "GUI/NavigationBar". Falls back on the default culture, and then on the empty text.
    std::string GetLocalizedString(const std::string& path) const;
    /// The file of this culture, else of another with its language, else of the default culture.
    const std::string& GetLocalizationAsset(const std::string& culture) const;

private:
    std::map<std::string, std::string> _culturesToFiles;
    std::string _culture;
    std::unique_ptr<Preferences> _localizationPrefs;
};

}  // namespace PLIX::AB
