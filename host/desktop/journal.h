#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

/// Wall time since the process started.
double MillisecondsSinceStart();

/// The record of one run's conversation: a line of JSON for each message and call, on the disk as soon as it is made.
class Journal {
public:
    /// Throws std::runtime_error when the file cannot be written.
    explicit Journal(const std::filesystem::path& file);

    /// `to` is "host" or "builder".
    void Write(std::string_view to, std::string_view name, const std::vector<std::string>& arguments);

private:
    std::ofstream _file;
};

}  // namespace Desktop
