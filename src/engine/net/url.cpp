/*
 * Splits, joins and respells addresses through libcurl's URL parser, treating an absolute path as
 * a `file:` address. Each lookup builds a handle from its text, may lead it on to a reference,
 * then asks for the parts it needs; a failure on the way comes out as an empty optional. Escaping
 * works byte by byte, without the parser.
 */
#include "engine/net/url.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <memory>

namespace Kiro::Url {

namespace {

class Parsed {
public:
    explicit Parsed(std::string_view address) {
        // libcurl reads up to the first zero byte, so an address with one inside would be judged
        // by its front part alone.
        if (address.find('\0') != address.npos) return;
        const std::string text(address);
        if (address.starts_with('/')) {
            // The path is encoded as plain text, so a `%` or `?` in a file name stays part of the
            // name: "/a%20b" is held as "/a%2520b", and LocalPath decodes it back to "/a%20b".
            _valid = Set(CURLUPART_URL, "file:///", 0) && Set(CURLUPART_PATH, text, CURLU_URLENCODE);
        } else {
            _valid = Set(CURLUPART_URL, WithoutSpaces(text), 0);
        }
    }

    /// Replaces the address by the one that `reference` leads to from it.
    void Follow(std::string_view reference) {
        // Setting a whole URL on a handle that holds one resolves a relative reference against it.
        // Without the check of `_valid`, an absolute reference would succeed even from a bad base.
        _valid = _valid && reference.find('\0') == reference.npos && Set(CURLUPART_URL, WithoutSpaces(reference), 0);
    }

    std::optional<std::string> Get(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        if (!_valid || curl_url_get(_url.get(), part, &text, flags) != CURLUE_OK) return std::nullopt;
        // libcurl allocates the text; the returned string is built before `owner` frees it.
        const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
        return text;
    }

private:
    static std::string WithoutSpaces(std::string_view text) {
        std::string result;
        for (const char c : text) c == ' ' ? result += "%20" : result += c;
        return result;
    }

    bool Set(CURLUPart part, const std::string& text, unsigned flags) {
        return curl_url_set(_url.get(), part, text.c_str(), flags) == CURLUE_OK;
    }

    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> _url{curl_url(), curl_url_cleanup};
    bool _valid = false;
};

}  // namespace

std::optional<std::string> Normalize(std::string_view address) { return Parsed(address).Get(CURLUPART_URL); }

std::optional<std::string> Resolve(std::string_view base, std::string_view reference) {
    Parsed parsed(base);
    parsed.Follow(reference);
    return parsed.Get(CURLUPART_URL);
}

std::optional<std::string> Origin(std::string_view address) {
    const Parsed parsed(address);
    const auto scheme = parsed.Get(CURLUPART_SCHEME);
    const auto host = parsed.Get(CURLUPART_HOST);
    const auto port = parsed.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if ((scheme != "http" && scheme != "https") || !host || !port) return std::nullopt;
    return fmt::format("{}://{}:{}", *scheme, *host, *port);
}

std::string Escape(std::string_view text) {
    // As a path segment, "." or ".." would be resolved away.
    const std::string_view marks = text.find_first_not_of('.') == text.npos ? "-_~" : "-_~.";
    std::string escaped;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || marks.find(c) != marks.npos;
        // Where char is signed, the cast keeps bytes above 127 from being formatted as negative
        // numbers: 0xE9 gives %E9.
        plain ? escaped += c : escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::optional<std::filesystem::path> LocalPath(std::string_view address) {
    const Parsed parsed(address);
    if (parsed.Get(CURLUPART_SCHEME) != "file") return std::nullopt;
    return parsed.Get(CURLUPART_PATH, CURLU_URLDECODE);
}

}  // namespace Kiro::Url
