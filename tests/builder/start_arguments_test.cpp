#include "builder/host/start_arguments.h"

#include <gmock/gmock.h>

#include "frame/errors.h"

namespace PLIX::AB {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(StartArguments, ReadsEveryField) {
    const ABArgs args = ABArgs::Parse("web|live|de-DE|24.5|56|vpc_revoked|TRUE|Space|someone|http://x/y.png|");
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
    const ABArgs args = ABArgs::Parse("wbe|soon|en-us|0|0|Admin|yes|||");
    EXPECT_EQ(args.ConfigLoadMethod, LoadMethod::NONE);
    EXPECT_EQ(int(args.InventoryBackend), 0);
    EXPECT_EQ(args.userAccountType, UI::UserAccountType::None);
    EXPECT_FALSE(args.SoundEnabled);
}

TEST(StartArguments, TakesTheUserOnlyFromExactlyElevenFields) {
    for (const std::string tail : {"someone|image", "someone|image||", "|image|"}) {
        EXPECT_EQ(ABArgs::Parse("WEB|LIVE|en-us|0|0|VPC|true||" + tail).userID, "00000000-0000-0000-0000-000000000000")
            << tail;
    }
}

TEST(StartArguments, NamesTheFieldThatCannotBeRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "InventoryBackend"},
        {"WEB|LIVE|en-us|0|0|VPC|true|Default|someone", "LoadingImage"},
        {"WEB|LIVE|en-us|1,5|0|VPC|true|||", "StatusBarHeight"},
        {"WEB|LIVE|en-us|0||VPC|true|||", "NavigationBarHeight"}};
    for (const auto& [text, field] : cases)
        EXPECT_THAT([&] { ABArgs::Parse(text); }, ThrowsMessage<FormatError>(HasSubstr(field)));
}

}  // namespace PLIX::AB
