/*
 * Gives the tool its shared helpers for parallel loops, for finding and reading files, and for
 * stable ids hashed from names.
 */
#include "content/tool/work.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <fmt/format.h>
#include <xxhash.h>

#include "engine/io/files.h"

namespace Content {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index; (index = next++) < count;) {
            try {
                job(index);
            } catch (...) {
                // Kept in the index's own slot, so that one failure does not stop the other jobs.
                errors[index] = std::current_exception();
            }
        }
    };
    {
        // Leaving this block joins the helpers, so all errors are in place before the loop below
        // reads them.
        std::vector<std::jthread> helpers;
        // The calling thread is one of the workers: 10 jobs on 4 cores start 3 helpers. An unknown
        // core count is reported as 0 and starts none.
        while (helpers.size() + 1 < std::min<std::size_t>(count, std::thread::hardware_concurrency())) {
            helpers.emplace_back(work);
        }
        work();
    }
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::filesystem::path> files;
    if (!is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

std::string ReadFile(const std::filesystem::path& path) {
    auto bytes = Kiro::Files::Read(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    return std::move(*bytes);
}

std::uint64_t HashOf(std::string_view name) { return XXH3_64bits(name.data(), name.size()); }

std::string ChecksumOf(std::string_view bytes) {
    const auto hash = XXH3_128bits(bytes.data(), bytes.size());
    return fmt::format("{:016x}{:016x}", hash.high64, hash.low64);
}

std::string GuidOf(std::string_view name) {
    auto guid = ChecksumOf(name);
    // Each place counts the dashes already inserted, so the order matters; the 32 digits become
    // groups of 8, 4, 4, 4 and 12.
    for (const int place : {8, 13, 18, 23}) guid.insert(place, "-");
    return guid;
}

}  // namespace Content
