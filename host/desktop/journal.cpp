/*
 * Writes the journal and keeps the clock that stamps its lines.
 */
#include "host/desktop/journal.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "frame/utils/json.h"

namespace Desktop {

namespace {
// Set as the program loads, not at the first call, and steady, so a change of the system's time
// does not disturb it.
const auto processStart = std::chrono::steady_clock::now();
}

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

Journal::Journal(const std::filesystem::path& file) {
    // A failure here needs no check, since opening the file then fails and is reported.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // This empties an existing file, so a journal holds one run.
    _file.open(file);
    if (!_file) throw std::runtime_error("cannot write to the data folder " + file.parent_path().string());
}

void Journal::Write(std::string_view to, std::string_view name, const std::vector<std::string>& arguments) {
    _file << PLIX::Json::Write({{"frame", Kiro::Time::FrameCount()},
                                {"ms", std::int64_t(MillisecondsSinceStart())},
                                {"to", to},
                                {"name", name},
                                {"args", arguments}})
          << '\n'
          << std::flush;
}

}  // namespace Desktop
