#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "frame/utils/text.h"
#include "host/desktop/builder_probe.h"
#include "host/desktop/script.h"
#include "host/services/database.h"
#include "support/engine_test.h"

namespace Testing {

/// The whole product under its desktop host, off screen, on services of its own. A step that fails ends the test, and
/// an exception that the engine caught fails it.
class AppTest : public ::testing::Test {
protected:
    using Record = nlohmann::json;
    using Texts = std::vector<std::string>;

    /// Change the options first. No frame has run when it returns.
    void Launch() {
        app.emplace(options);
        script.emplace(*app, folder.Path());
        _listening = Kiro::Logging::Written().Add([this](const Kiro::LogRecord& record) { log.push_back(record); });
    }
    void LaunchToWardrobe() {
        Launch();
        Play("wait state WARDROBE \n wait idle");
    }
    void TearDown() override {
        Kiro::Logging::Written().Remove(_listening);
        EXPECT_EQ(Kiro::Console::ExceptionCount(), 0);
    }

    /// Script steps, one a line.
    void Play(std::string_view steps) { script->Play(steps); }
    Record Dump() const { return Record::parse(Desktop::Dump(app->frameTimes)); }

    /// The lines of host.jsonl so far: all, or those of one message or call.
    std::vector<Record> Journal(std::string_view name = {}) const {
        std::vector<Record> lines;
        for (const std::string& line :
             PLIX::Utils::Split(Kiro::Files::Read(folder.Path() / "host.jsonl").value(), '\n')) {
            if (line.empty()) continue;
            if (Record record = Record::parse(line); name.empty() || record["name"] == name)
                lines.push_back(std::move(record));
        }
        return lines;
    }
    /// The ids of the user's outfits in the inventory of the host's own services, from the oldest, in lower case.
    Texts HeldOutfits() const {
        Texts ids;
        for (const auto& row : Inventory().Run("SELECT id FROM outfits ORDER BY position")) ids.push_back(row[0]);
        return ids;
    }
    std::string HeldProfileOutfit() const { return Inventory().Setting("profile").value_or(""); }
    /// Whether a request has named an outfit by the id that an empty answer to a save leaves.
    bool SentPlaceholderId() const {
        return std::ranges::any_of(Journal("OnSendRESTRequest"), [](const Record& request) {
            return request.dump().find("must_override") != std::string::npos;
        });
    }
    Texts Logged(Kiro::LogLevel level) const {
        Texts texts;
        for (const Kiro::LogRecord& record : log) {
            if (record.level == level) texts.push_back(record.text);
        }
        return texts;
    }

    TemporaryFolder folder;
    Desktop::Options options{
        .dataFolder = folder.Path(), .width = 360, .height = 640, .headless = true, .noDraw = true, .seed = 1};
    std::vector<Kiro::LogRecord> log;
    std::optional<Desktop::HostApp> app;
    std::optional<Desktop::Script> script;

private:
    StandIn::Database Inventory() const { return StandIn::Database(folder.Path() / "inventory.sqlite"); }

    Kiro::Subscription _listening{};
};

}  // namespace Testing
