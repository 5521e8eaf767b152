#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>

#include "host/desktop/driver.h"
#include "host/desktop/monkey.h"

namespace Desktop {

/// Plays steps, one a line. docs/desktop-host.md lists them.
class Script {
public:
    /// Gets what follows the step's name on its line. Throws StepFailure.
    using Step = std::function<void(const std::string& arguments)>;

    Driver driver;
    /// By their name of one or two words.
    std::map<std::string, Step, std::less<>> steps;

    /// Files that a step names by a relative path go to `outputFolder`.
    Script(HostApp& app, std::filesystem::path outputFolder);
    Script(const Script&) = delete;

    /// At the first step that fails, saves the screen as `failure.png` in the data folder and throws StepFailure with
    /// the line's number.
    void Play(std::string_view text);
    /// Each step is played as soon as its line has come, so that another program can drive this one through a pipe.
    void Play(std::istream& lines);

    /// Exactly this many numbers; throws StepFailure for anything else.
    static std::vector<float> Numbers(const std::string& arguments, std::size_t count);

private:
    void AddWaits();
    void AddInput();
    void Do(std::string_view line);
    void Fail(const std::string& arguments);
    void Save(const std::string& file, std::string_view contents) const;

    std::filesystem::path _outputFolder;
    Monkey _monkey;
};

}  // namespace Desktop
