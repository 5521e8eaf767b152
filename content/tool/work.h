#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

/// Runs `job` for every index on all cores. When several throw, the lowest index's exception is the one that leaves.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

/// The files with that extension at any depth, sorted; none for a missing folder.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension);

/// Throws std::runtime_error when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Ids are made from names, so that adding or moving a definition changes no other id.
std::uint64_t HashOf(std::string_view name);
std::string GuidOf(std::string_view name);
/// 32 hexadecimal digits.
std::string ChecksumOf(std::string_view bytes);

}  // namespace Content
