/*
 * Turns the command line into Options and plays them through a HostApp, either in real time or by
 * a Script. Parsing comes first and refuses bad values before anything is started; Run then
 * settles what depends on the display, such as the tour, and builds the app from the result. The
 * exit code is 0 for a good run or a request for help, 2 for a bad command line and 1 for a run
 * that failed.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <regex>

#include "engine/device/window.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "host/desktop/script.h"
#include "host/services/data_folder.h"
#include "scenes/theme_assets.h"

namespace {

using namespace Desktop;
namespace fs = std::filesystem;

// The command keeps references to the fields of options, so options must live until the parse is
// over.
void Describe(CLI::App& command, Options& options) {
    const auto readSize = [&](const std::string& text) {
        char rest = 0;
        // The %c catches anything left over: "540x960" reads two values, but "540x960p" reads
        // three and is refused. With at most four characters a number, "540x12345" leaves a 5 and
        // is refused too.
        const bool read = std::sscanf(text.c_str(), "%4dx%4d%c", &options.width, &options.height, &rest) == 2;
        if (!read || std::min(options.width, options.height) < 64 || std::max(options.width, options.height) > 4096) {
            throw CLI::ValidationError("--size", "expected WxH, each from 64 to 4096");
        }
    };
    // The start string separates its fields with |, so one inside a value would shift those after
    // it. An empty answer from a validator means that the text is fine.
    const CLI::Validator field(
        [](const std::string& text) { return text.find('|') == text.npos ? "" : "must not hold a |"; }, "");
    const CLI::Validator address(
        [](const std::string& text) { return Kiro::Url::Origin(text) ? "" : "is not a web address"; }, "URL");
    // The builder falls back on its own language and theme for any it does not know, so a typing error would pass
    // unseen.
    const CLI::Validator locale(
        [](const std::string& text) {
            // The whole text must match: "en-us" and "deu" pass, "en_us" and "english" do not.
            static const std::regex tag("[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*");
            return std::regex_match(text, tag) ? "" : "is not a language tag such as en-us or de-de";
        },
        "TAG");
    const CLI::Validator theme(
        [](const std::string& text) {
            const auto lower = [](std::string name) {
                for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
                return name;
            };
            // It is enough that the text contains a theme's name in any case, so "SPACE" and
            // "my-space" both pass.
            const bool known = std::ranges::any_of(PLIX::AB::ThemeNames, [&](const char* name) {
                return lower(text).find(lower(name)) != std::string::npos;
            });
            return text.empty() || known ? "" : "names no theme; there are Default and Space";
        },
        "NAME");
    const auto readSeed = [&](const std::string& text) {
        std::uint64_t seed = 0;
        // Reading stops at the first character that is no digit, so "12a" is caught by the end
        // pointer. A minus sign is not accepted for an unsigned type, and a number beyond 64 bits
        // gives an error rather than wrapping round.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615");
        }
        options.seed = seed;
    };

    command.add_option("--data-dir", options.dataFolder, "For caches, preferences and the inventory");
    command.add_option_function<std::string>("--size", readSize, "WxH, default 540x960; wider than high is a tablet");
    command.add_option("--account", options.account, "The user's kind of account, default VPC")
        ->check(CLI::IsMember({"None", "PlayAccount", "Email_Plus", "VPC", "VPC_Revoked"}, CLI::ignore_case));
    command.add_option("--locale", options.locale, "en-us, de-de, fr-fr or es-es")->check(locale);
    command.add_option("--theme", options.theme, "Default or Space")->check(field)->check(theme);
    command.add_option("--user", options.user, "The user's id")->check(field);
    command.add_flag("--mute", options.mute, "Without sound");
    command.add_option_function<std::string>(
        "--start-string", [&](const std::string& text) { options.startString = text; },
        "Sends this start string as it stands");
    command.add_option("--config-url", options.configUrl, "Uses these services, with the token in AVATAR_TOKEN")
        ->check(address);
    command.add_option("--content", options.contentFolder, "Another baked service tree for its own services")
        ->check(CLI::ExistingDirectory);
    command.add_flag("--low-tier", options.lowTier, "Plays a weak device");
    command.add_flag("--no-ar", options.noAr, "Plays a device without AR");
    command.add_flag("--deny-camera", options.denyCamera, "Refuses the camera permission");
    command.add_option("--log-level", options.logLevel, "The least that is logged")
        ->check(CLI::IsMember({"None", "Assert", "Fatal", "Error", "Warning", "Debug", "Info"}, CLI::ignore_case));
    command.add_flag("--headless", options.headless, "Without a window; plays the tour unless there is a script");
    command.add_option("--script", options.script, "Plays these steps, and ends")->check(CLI::ExistingFile);
    command.add_option_function<std::string>("--seed", readSeed, "Makes the run repeatable");
    command.add_flag("--no-draw", options.noDraw, "Draws only for pictures that are asked for");
}

fs::path NewTemporaryFolder() {
    std::string name = fs::temp_directory_path() / "avatar-builder-XXXXXX";
    // mkdtemp puts the real letters in place of the six X within name itself, which is why name
    // can be returned as the path. The folder is not deleted after the run.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make the temporary folder " + name);
    return name;
}

/// Without a window or a script, the tour is played in a temporary folder.
bool PlaysTheTour(const Options& options) {
    return (options.headless || !Kiro::Window::HasDisplay()) && options.script.empty();
}

void Run(Options options) {
    // Asked before the lines below fill in the script, since a script that is set makes the answer
    // false.
    const bool tour = PlaysTheTour(options);
    options.headless = options.headless || !Kiro::Window::HasDisplay();
    if (tour) {
        options.script = Kiro::Folders::BesideProgram({}).applicationData / "tour.txt";
        // A fixed seed makes each tour alike unless the user gives another.
        options.seed = options.seed.value_or(1);
        // A folder named by the user is kept, even for the tour.
        if (options.dataFolder.empty()) options.dataFolder = NewTemporaryFolder();
    }
    options.dataFolder = fs::absolute(options.dataFolder);

    HostApp app(options);
    if (options.script.empty()) return app.RunInRealTime();

    std::ifstream file(options.script);
    // On some systems a directory opens like a file without an error, so it is asked about
    // separately.
    if (!file || fs::is_directory(options.script)) throw std::runtime_error("cannot read " + options.script.string());
    // A user's script leaves its pictures where the program was called, the tour beside its other
    // data.
    const fs::path output = tour ? options.dataFolder / "tour" : fs::current_path();
    Script(app, output).Play(file);
    if (tour) std::cout << "Played the tour without a window. The pictures are in " << output.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App command("The avatar builder in a window, with stand-ins for its host app and its services.");
    Describe(command, options);
    try {
        command.parse(argc, argv);
        // The tour is left out because Run chooses its folder later.
        if (!PlaysTheTour(options)) StandIn::FillInDataFolder(options.dataFolder);
    } catch (const CLI::ParseError& error) {
        // exit prints the help or the error. Its code is 0 for help, and its many other codes all
        // become 2.
        return command.exit(error) == 0 ? 0 : 2;
    }

    try {
        Run(std::move(options));
    } catch (const std::bad_alloc&) {  // Its text would say less, and telling more could need memory.
        std::cerr << "avatar-builder: the builder cannot go on: out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "avatar-builder: " << error.what() << "\n";
        return 1;
    }
}
