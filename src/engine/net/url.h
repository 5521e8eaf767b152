#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kiro::Url {

/// The address in its standard spelling; nothing unless it is absolute. An absolute path becomes a `file:` address.
std::optional<std::string> Normalize(std::string_view address);

/// The address that `reference` names when it is read on the page at `base`, as a browser would follow a link: an
/// absolute reference stands as it is, and a relative one replaces the end of the base's path. Nothing unless the base
/// is absolute and the result is an address.
std::optional<std::string> Resolve(std::string_view base, std::string_view reference);

/// "scheme://host:port" of an HTTP address, with the port always given; nothing for any other text.
std::optional<std::string> Origin(std::string_view address);

/// Percent-encodes a text so that it stays one path segment or one query value.
std::string Escape(std::string_view text);

/// The path that a `file:` address or an absolute path names; nothing for any other text.
std::optional<std::filesystem::path> LocalPath(std::string_view address);

}  // namespace Kiro::Url
