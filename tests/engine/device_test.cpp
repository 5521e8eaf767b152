/*
 * Exercises the desktop versions of two device services: a credential store that keeps one
 * encrypted file per name, and permissions that answer through a callback one frame after the
 * request.
 */
#include "engine/device/desktop.h"
#include "support/engine_test.h"

using namespace Kiro;
namespace fs = std::filesystem;

namespace {

using DeviceTest = Testing::EngineTest;

TEST_F(DeviceTest, CredentialsAreEncryptedPrivateAndChecked) {
    const fs::path folder = dataFolder.Path() / "secrets";
    FileCredentialStore(folder).Save("token", "open sesame");
    // A second store on the same folder must read what the first one saved, so nothing needed for
    // decryption may live only in the object.
    FileCredentialStore store(folder);
    store.Save("../empty", "");
    EXPECT_EQ(store.Load("token"), "open sesame");
    // An empty secret that was saved differs from a missing one, which loads as no value.
    EXPECT_EQ(store.Load("../empty"), "");
    EXPECT_FALSE(fs::exists(dataFolder.Path() / "empty.secret"));
    for (const auto& file : fs::directory_iterator(folder)) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Files::Read(file)->find("sesame"), Bytes::npos);
    }

    const Bytes sealed = Files::Read(folder / "token.secret").value();
    Bytes flipped = sealed;
    flipped.back() ^= 1;
    // The bytes are intact but lie under another name, so a sealed secret must be tied to the name
    // it was saved under.
    Files::Replace(folder / "other.secret", sealed);
    EXPECT_FALSE(store.Load("other"));
    for (const Bytes& damaged : {flipped, sealed.substr(0, 5)}) {
        Files::Replace(folder / "token.secret", damaged);
        EXPECT_FALSE(store.Load("token"));
    }
    store.Save("token", "new");
    store.Delete("token");
    EXPECT_FALSE(store.Load("token"));
}

TEST_F(DeviceTest, PermissionsAnswerInTheNextFrame) {
    for (const bool grants : {true, false}) {
        DesktopPermissions permissions(grants);
        std::optional<bool> answer;
        permissions.Request("camera", [&](const std::string&, bool granted) { answer = granted; });
        EXPECT_FALSE(answer);
        Step();
        EXPECT_EQ(answer, grants);
        EXPECT_EQ(permissions.IsGranted("camera"), grants);
    }
}

}  // namespace
