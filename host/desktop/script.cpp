/*
 * Plays a text of steps, one to a line. The constructor fills a table that maps names of one or
 * two words to functions; Play strips each line and counts it, and Do finds its step and passes on
 * the rest of the line as one string, which the step reads for itself. A step fails by throwing,
 * and Play then saves a picture, adds the line to the message and ends the script.
 */
#include "host/desktop/script.h"

#include <fmt/core.h>

#include <sstream>

#include "ar/ar_state.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/console.h"
#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "frame/enums.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"
#include "host/desktop/builder_probe.h"
#include "host/desktop/screen_search.h"

namespace Desktop {

using namespace PLIX;

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

/// Nothing unless every word is a number.
std::optional<std::vector<float>> TryNumbers(const std::string& text) {
    std::vector<float> numbers;
    // Text without words gives an empty list and not nothing, so callers check the count as well.
    for (const std::string& word : Words(text)) {
        const std::optional<float> number = Utils::TryParseFloat(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

std::string Name(const std::string& arguments) {
    if (arguments.empty()) throw StepFailure("a name is missing");
    return arguments;
}

/// From shares of the screen, counted from the top left.
Vector2 ToPixels(float x, float y) { return Vector2(x, 1 - y) * Screen().Size(); }

}  // namespace

std::vector<float> Script::Numbers(const std::string& arguments, std::size_t count) {
    const auto numbers = TryNumbers(arguments);
    if (!numbers || numbers->size() != count) throw StepFailure(fmt::format("expected {} number(s)", count));
    return *numbers;
}

// Without a seed the monkey gets 0, so its random numbers are the same in each run.
Script::Script(HostApp& app, std::filesystem::path outputFolder)
    : driver(app), _outputFolder(std::move(outputFolder)), _monkey(driver, app.options.seed.value_or(0)) {
    AddWaits();
    AddInput();
    steps["fail"] = [this](const std::string& arguments) { Fail(arguments); };
    steps["shot"] = [this](const std::string& file) { Save(file, Graphics::CaptureScreen().EncodePng()); };
    // The exchange starts the frame times afresh, so each dump covers the frames since the one
    // before.
    steps["dump"] = [this](const std::string& file) { Save(file, Dump(std::exchange(driver.app.frameTimes, {}))); };
}

void Script::AddWaits() {
    steps["wait"] = [this](const std::string& seconds) { driver.Wait(Numbers(seconds, 1)[0]); };
    steps["wait idle"] = [this](const std::string&) { driver.WaitUntilIdle(); };
    steps["wait exit"] = [this](const std::string&) {
        driver.WaitUntil("exit", [&] { return driver.app.HasEnded(); });
    };
    steps["wait state"] = [this](const std::string& name) {
        // The name must survive the round trip unchanged. A misspelt state thus fails at once,
        // where the wait below would run until patience ends.
        if (EnumName(Utils::TryParseEnum<AB::ZavureZezorodState>(name)) != name)
            throw StepFailure("there is no such state");
        driver.WaitUntil("state " + name, [&] { return StateName() == name; });
    };
    steps["wait ar"] = [this](const std::string& name) {
        if (EnumName(Utils::TryParseEnum<AB::AR::ARState>(name)) != name)
            throw StepFailure("there is no such AR state");
        driver.WaitUntil("AR state " + name, [&] { return ArStateName() == name && !IsArBusy(); });
    };
    steps["wait visible"] = [this](const std::string& name) {
        driver.WaitUntil(Name(name) + " to show", [&] { return bool(FindOnScreen(name)); });
        // An item counts as found while its list is scrolled elsewhere, so it is brought into view
        // for the steps that follow.
        ScrollIntoView(*FindOnScreen(name));
    };
    steps["wait gone"] = [this](const std::string& name) {
        // Once the builder has ended, everything is gone.
        driver.WaitUntil(Name(name) + " to go", [&] { return driver.app.HasEnded() || !FindOnScreen(name); });
    };
}

void Script::AddInput() {
    steps["tap"] = [this](const std::string& target) {
        // Two numbers are a place and anything else is a name, even a single number. On a 540x960
        // screen, "0.5 0.25" is pixel (270, 720), as pixels count from the bottom.
        const auto point = TryNumbers(target);
        point && point->size() == 2 ? driver.Tap(ToPixels((*point)[0], (*point)[1])) : driver.Tap(Name(target));
    };
    steps["drag"] = [this](const std::string& arguments) {
        const auto n = Numbers(arguments, 5);
        driver.Drag(ToPixels(n[0], n[1]), ToPixels(n[2], n[3]), n[4]);
    };
    steps["pinch"] = [this](const std::string& arguments) {
        const auto n = Numbers(arguments, 2);
        driver.Pinch(n[0], n[1]);
    };
    steps["look"] = [this](const std::string& arguments) {
        const auto n = Numbers(arguments, 2);
        driver.app.arDevice->Look(n[0], n[1]);
        // Lets the builder see the new view before the next step.
        driver.Frame();
    };
    steps["key"] = [this](const std::string& name) {
        if (!driver.PressKey(name)) throw StepFailure("there is no such key");
    };
    steps["monkey"] = [this](const std::string& count) {
        // A fraction rounds up: 2.5 acts three times.
        for (float left = Numbers(count, 1)[0]; left > 0; --left) _monkey.Act();
    };
}

void Script::Fail(const std::string& arguments) {
    StandIn::Faults* faults = driver.app.GetFaults();
    if (!faults) throw StepFailure("only the host's own services can be made to fail");
    if (arguments == "none") {
        // From here on, frames may again wait for every request to end.
        driver.mayStall = false;
        return faults->Clear();
    }

    const std::vector<std::string> words = Words(arguments);
    const auto fault = words.size() == 2 || words.size() == 3 ? StandIn::Fault::Parse(words[1]) : std::nullopt;
    const auto count = words.size() == 3 ? Utils::TryParseInt(words[2]) : std::nullopt;
    if (!fault || (words.size() == 3 && !count)) throw StepFailure("expected TEXT HOW [COUNT], or none");
    using enum StandIn::Fault::Kind;
    // Any kind but these four counts as one that may keep a request waiting, and a frame that
    // waited for it could hang. The flag stays set after COUNT is used up, until "fail none".
    if (fault->kind != Status && fault->kind != Drop && fault->kind != Truncate && fault->kind != Garbage) {
        driver.mayStall = true;
    }
    faults->Add(words[0], *fault, count);
}

void Script::Save(const std::string& file, std::string_view contents) const {
    // An absolute file name replaces the output folder altogether.
    Files::Replace(_outputFolder / Name(file), contents);
}

void Script::Do(std::string_view line) {
    const std::vector<std::string> words = Words(std::string(line));
    // The longer name wins: "wait idle" is a step of its own, while "wait 2" is not in the table
    // and falls back to "wait" with "2". The line must hold at least one word.
    const auto twoWords = words.size() > 1 ? steps.find(words[0] + " " + words[1]) : steps.end();
    const auto step = twoWords != steps.end() ? twoWords : steps.find(words[0]);
    if (step == steps.end()) throw StepFailure("there is no such step");

    // Cut by length, so the line must begin with its first word, as Play's trimming ensures.
    // Spaces within the arguments survive, so names may contain them.
    line = Utils::Trim(line.substr(words[0].size()));
    if (step == twoWords) line = Utils::Trim(line.substr(words[1].size()));
    step->second(std::string(line));
}

void Script::Play(std::string_view text) {
    std::istringstream lines{std::string(text)};
    Play(lines);
}

void Script::Play(std::istream& lines) {
    int number = 0;
    for (std::string whole; std::getline(lines, whole);) {
        ++number;
        // Without a # the whole line is kept. Blank lines are skipped but still counted, so the
        // number fits the user's file.
        const std::string_view line = Utils::Trim(std::string_view(whole).substr(0, whole.find('#')));
        try {
            if (!line.empty()) Do(line);
        } catch (const std::exception& failure) {
            // A builder that cannot go on has nothing more to draw, and its reason says it all.
            if (Kiro::Console::Abandoned()) throw;
            const auto picture = driver.app.options.dataFolder / "failure.png";
            Files::Replace(picture, Graphics::CaptureScreen().EncodePng());
            // Leaves Play, so the steps after a failed one do not run.
            throw StepFailure(fmt::format("line {} ({}): {}; see {}", number, line, failure.what(), picture.string()));
        }
    }
}

}  // namespace Desktop
