/*
 * Serves a folder of baked content as documents, files and zipped bundles. Document puts the base
 * address into a text and remembers the result by name, while File reads from disk each time and
 * Bundle only works out a path for it. The remembered texts sit behind a mutex that copies of a
 * tree share.
 */
#include "host/services/content_tree.h"

#include "engine/io/files.h"

namespace StandIn {

namespace fs = std::filesystem;
using namespace Kiro;

namespace {

std::string ContentTypeOf(const fs::path& file) {
    static const std::map<fs::path, std::string> types{{".png", "image/png"},
                                                       {".json", "application/json"},
                                                       {".xml", "application/xml"},
                                                       {".bldx", "application/xml"}};
    // The extension is compared with its case, so ".PNG" gets the general type.
    const auto type = types.find(file.extension());
    return type != types.end() ? type->second : "application/octet-stream";
}

/// Revisions count "A" to "Z", then "AA".
std::string LatestRevision(const fs::path& folder) {
    std::string latest;
    std::error_code missing;
    // A missing folder gives an empty loop instead of an exception. The empty result then leads
    // Bundle to a file that is not there, and so to the 404 from File.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
        const std::string revision = entry.path().stem();
        // Length counts before the letters, so "AA" follows "Z"; compared as plain text, "Z" would
        // win.
        if (std::pair(revision.size(), revision) > std::pair(latest.size(), latest)) latest = revision;
    }
    return latest;
}

}  // namespace

ContentTree::ContentTree(fs::path folder, std::string baseUrl)
    : _folder(std::move(folder)), _baseUrl(std::move(baseUrl)) {
    if (!fs::exists(_folder / "items.json")) throw std::runtime_error("There is no catalogue in " + _folder.string());
}

std::optional<std::string> ContentTree::Document(std::string_view name) const {
    constexpr std::string_view Placeholder = "{service}";
    // Taken before reading: a file that changes meanwhile is filled in again next time.
    std::error_code unknown;
    const auto size = fs::file_size(_folder / name, unknown);
    const auto time = fs::last_write_time(_folder / name, unknown);
    // Without a size and time there is nothing to compare, so the remembered text is neither used
    // nor replaced.
    if (!unknown) {
        // Held only for the lookup, not while reading. Two threads may therefore fill in the same
        // document at once, and the later one's text is kept.
        const std::scoped_lock lock(_documents->mutex);
        const auto filled = _documents->filled.find(name);
        if (filled != _documents->filled.end() && filled->second.size == size && filled->second.time == time) {
            return filled->second.text;
        }
    }
    const auto source = Files::Read(_folder / name);
    if (!source) return std::nullopt;

    std::string text;
    std::string_view rest = *source;
    // Copies what lies before each placeholder, then the address, and moves on past it:
    // "x{service}y" becomes x, the address and y. The inserted address is not searched again.
    for (std::size_t at = 0; (at = rest.find(Placeholder)) != rest.npos; rest.remove_prefix(at + Placeholder.size())) {
        text.append(rest.substr(0, at)).append(_baseUrl);
    }
    text.append(rest);
    if (!unknown) {
        const std::scoped_lock lock(_documents->mutex);
        _documents->filled.insert_or_assign(std::string(name), Filled{size, time, text});
    }
    return text;
}

HttpReply ContentTree::File(std::string_view folder, std::string_view name) const {
    const auto path = Files::Inside(_folder / folder, name);
    auto contents = path ? Files::Read(*path) : std::nullopt;
    // A name that leads outside and a file that cannot be read get the same answer.
    if (!contents) throw HttpError(404, "There is no such file");
    return {.body = std::move(*contents), .contentType = ContentTypeOf(*path)};
}

HttpReply ContentTree::Bundle(std::string_view folder, std::string_view id, std::string_view revision) const {
    const std::string name = Files::SafeName(id);
    // The id goes through SafeName first because LatestRevision lists that folder before File
    // checks the path. For the id "hat" with revisions "Z" and "AB", the file is "hat/AB.zip".
    const std::string file = revision.empty() ? LatestRevision(_folder / folder / name) : Files::SafeName(revision);
    return File(folder, name + "/" + file + ".zip");
}

}  // namespace StandIn
