/*
 * Checks which text a lookup yields when the culture or the path has no exact match, and how many
 * warnings that costs.
 */
#include "builder/localization_manager.h"
#include "support/engine_test.h"

namespace PLIX::AB {

using Localization = Testing::EngineTest;

TEST_F(Localization, FallsBackOnTheLanguageAndThenOnEnglish) {
    LocalizationManager texts({{"en-us", "<T><GUI><Yes>Yes</Yes><New>New</New></GUI></T>"},
                               {"de-at", "<T><GUI><Yes>Jo</Yes></GUI></T>"},
                               {"de-de", "<Texte><GUI><Yes>Ja</Yes><New/></GUI></Texte>"}});
    // Plain "de" takes "Jo", as de-at is listed before de-de. The empty New of de-de falls through
    // to English with one warning; GUI/Never is in no text, so it gives an empty string and two.
    const struct {
        const char *culture, *path, *text;
        std::size_t warnings;
    } cases[] = {{"DE-DE", "GUI/Yes", "Ja", 0},  {"de", "GUI/Yes", "Jo", 0},     {"EN-GB", "GUI/Yes", "Yes", 0},
                 {"fr-fr", "GUI/Yes", "Yes", 1}, {"de-de", "GUI/New", "New", 1}, {"de-de", "GUI/Never", "", 2}};
    for (const auto& [culture, path, text, warnings] : cases) {
        log.clear();
        texts.LoadLocalization(culture);
        EXPECT_EQ(texts.GetLocalizedString(path), text) << culture << " " << path;
        EXPECT_EQ(Logged(LogLevel::Warn).size(), warnings) << culture << " " << path;
    }
}

}  // namespace PLIX::AB
