/*
 * Checks how the default data folder is derived from XDG_DATA_HOME, HOME and the password
 * database, in that order. The cases change the environment of the whole process, so a restorer
 * puts the old values back.
 */
#include "host/services/data_folder.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "support/engine_test.h"

namespace {

using Variable = std::optional<std::string>;

/// Sets an environment variable, or unsets it, until the test ends.
void Put(Testing::Restorer& restorer, const char* name, const Variable& value) {
    // The old value is copied into a string, since setenv may invalidate the pointer that getenv
    // gave. The name is kept as a pointer only, so it must outlive the restorer, as a literal
    // does.
    const char* before = std::getenv(name);
    restorer.Add([name, before = before ? Variable(before) : std::nullopt] {
        before ? setenv(name, before->c_str(), 1) : unsetenv(name);
    });
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

/// A user id that the password database does not know.
uid_t Stranger() {
    // Counts up from two billion until a lookup finds no entry.
    uid_t user = 2'000'000'000;
    while (getpwuid(user)) ++user;
    return user;
}

TEST(DataFolder, FollowsTheXdgRulesAndNeverTheCurrentFolder) {
    Testing::Restorer restorer;
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::filesystem::path listed = entry->pw_dir;
    // Each row holds XDG_DATA_HOME, HOME and the expected folder. A relative or empty value counts
    // as unset, so "relative" with an empty HOME ends at the listed home.
    const std::tuple<Variable, Variable, std::filesystem::path> cases[] = {
        {"/data", "/home/child", "/data/avatar-builder"},
        {"relative", "/home/child", "/home/child/.local/share/avatar-builder"},
        {"", "/home/child", "/home/child/.local/share/avatar-builder"},
        {std::nullopt, "/home/child", "/home/child/.local/share/avatar-builder"},
        {std::nullopt, std::nullopt, listed / ".local/share/avatar-builder"},
        {"relative", "", listed / ".local/share/avatar-builder"},
        {std::nullopt, "home/child", listed / ".local/share/avatar-builder"},
    };
    for (const auto& [data, home, expected] : cases) {
        Put(restorer, "XDG_DATA_HOME", data);
        Put(restorer, "HOME", home);
        EXPECT_EQ(StandIn::DefaultDataFolder(), expected)
            << data.value_or("(unset)") << " " << home.value_or("(unset)");
    }

    // A user whom the password database does not know has a home only through HOME.
    EXPECT_EQ(StandIn::HomeFolder(Stranger()), std::nullopt);
    Put(restorer, "HOME", "/home/child");
    EXPECT_EQ(StandIn::HomeFolder(Stranger()), "/home/child");
}

}  // namespace
