/*
 * Checks how the host's start string, fields parted by bars, becomes ABArgs. Names that are not
 * known are tolerated and fall back to a default, while a missing field or an unusable number
 * throws a FormatError that names the field.
 */
#include "builder/host/start_arguments.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "frame/errors.h"

namespace PLIX::AB {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// The desktop host's phone screen.
constexpr float Height = 960;

TEST(StartArguments, ReadsEveryField) {
    // Eleven fields, the last one empty. The mixed case of the names shows that they are matched
    // without regard to case.
    const ABArgs args = ABArgs::Parse("web|live|de-DE|24.5|56|vpc_revoked|TRUE|Space|someone|http://x/y.png|", Height);
    EXPECT_EQ(args.ConfigLoadMethod, LoadMethod::WEB);
    EXPECT_EQ(WebBackend(args.InventoryBackend), WebBackend::LIVE);
    EXPECT_EQ(args.Locale, "de-DE");
    EXPECT_EQ(args.StatusBarHeight, 24.5f);
    EXPECT_EQ(args.NavigationBarHeight, 56);
    EXPECT_EQ(args.userAccountType, UI::UserAccountType::VPC_Revoked);
    EXPECT_TRUE(args.SoundEnabled);
    EXPECT_EQ(args.Theme, "Space");
    EXPECT_EQ(args.userID, "someone");
    EXPECT_EQ(args.loadingImageAddress, "http://x/y.png");
}

TEST(StartArguments, GoesOnWithNamesThatItDoesNotKnow) {
    // "yes" does not count as true; it turns the sound off instead of failing.
    const ABArgs args = ABArgs::Parse("wbe|soon|en-us|0|0|Admin|yes|||", Height);
    EXPECT_EQ(args.ConfigLoadMethod, LoadMethod::NONE);
    EXPECT_EQ(int(args.InventoryBackend), 0);
    EXPECT_EQ(args.userAccountType, UI::UserAccountType::None);
    EXPECT_FALSE(args.SoundEnabled);
}

TEST(StartArguments, TakesTheUserOnlyFromExactlyElevenFields) {
    // Eight fields come before the tail, so these make ten, twelve and eleven. The last has the
    // right number, but its user is empty.
    for (const std::string tail : {"someone|image", "someone|image||", "|image|"}) {
        EXPECT_EQ(ABArgs::Parse("WEB|LIVE|en-us|0|0|VPC|true||" + tail, Height).userID,
                  "00000000-0000-0000-0000-000000000000")
            << tail;
    }
}

TEST(StartArguments, NamesTheFieldThatCannotBeRead) {
    // An empty text passes as an unknown load method, so the second field is the first to be
    // missed. Nine fields lack the tenth, and a comma is no decimal point.
    const std::pair<const char*, const char*> cases[] = {
        {"", "InventoryBackend"},
        {"WEB|LIVE|en-us|0|0|VPC|true|Default|someone", "LoadingImage"},
        {"WEB|LIVE|en-us|1,5|0|VPC|true|||", "StatusBarHeight"},
        {"WEB|LIVE|en-us|0||VPC|true|||", "NavigationBarHeight"}};
    for (const auto& [text, field] : cases)
        EXPECT_THAT([&] { ABArgs::Parse(text, Height); }, ThrowsMessage<FormatError>(HasSubstr(field)));
}

TEST(StartArguments, RefusesInsetsThatDoNotFitTheScreen) {
    const auto parse = [](std::string_view status, std::string_view title, float height = Height) {
        return ABArgs::Parse(fmt::format("WEB|LIVE|en-us|{}|{}|VPC|true|||", status, title), height);
    };
    // Both bars together count: 300 + 300 is too much for 960. Where the sum is too large, the
    // larger bar is named, and the navigation bar when they are equal. The sum of 3.4e38 twice
    // overflows a float, and nan compares false with every bound, so neither may slip through.
    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"0", "960", "NavigationBarHeight"},
        {"0", "1e5", "NavigationBarHeight"},
        {"0", "1e38", "NavigationBarHeight"},
        {"0", "3.4e38", "NavigationBarHeight"},
        {"960", "0", "StatusBarHeight"},
        {"1e38", "60", "StatusBarHeight"},
        {"0", "-60", "NavigationBarHeight"},
        {"-24", "60", "StatusBarHeight"},
        {"0", "nan", "NavigationBarHeight"},
        {"inf", "60", "StatusBarHeight"},
        {"0", "-inf", "NavigationBarHeight"},
        {"300", "300", "NavigationBarHeight"},
        {"3.4e38", "3.4e38", "NavigationBarHeight"},
    };
    for (const auto& [status, title, field] : refused) {
        EXPECT_THAT([&] { parse(status, title); }, ThrowsMessage<FormatError>(HasSubstr(field)))
            << status << " " << title;
    }
    // The limit follows the height passed in, not a fixed number.
    EXPECT_THAT([&] { parse("0", "300", 540); }, ThrowsMessage<FormatError>(HasSubstr("NavigationBarHeight")));

    // Minus zero equals zero and is no negative inset; 200 + 280 takes exactly half of 960 and
    // still passes.
    for (const auto& [status, title] : {std::pair{"0", "0"}, {"-0", "0"}, {"24", "56"}, {"200", "280"}}) {
        EXPECT_NO_THROW(parse(status, title)) << status << " " << title;
    }
    EXPECT_EQ(parse("72", "144", 1920).NavigationBarHeight, 144);
}

}  // namespace PLIX::AB
