/*
 * Loads JSON and XML texts from the web, files, resources or streaming files, and keeps them in
 * assets. A web asset gets its text in OnFinishedSuccessful after the request ends, while a local
 * one gets it in the constructor through FromLocalText. The constructors mark an asset without
 * text as invalid.
 */
#include "assets/types/text_assets.h"

#include <nlohmann/json.hpp>

#include "assets/providers/asset_provider.h"
#include "engine/io/resources.h"
#include "frame/enums.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// Moves the escape at the start of `text` to `result` as the character it names. False when none starts there.
bool TakeEscape(std::string_view& text, std::string& result) {
    // One letter, one UTF-16 unit, or a surrogate pair.
    for (const std::size_t length : {2, 6, 12}) {
        const auto parsed = nlohmann::json::parse(fmt::format("\"{}\"", text.substr(0, length)), nullptr, false);
        if (!parsed.is_string()) continue;
        result += parsed.get<std::string>();
        // substr stops at the end of a short text, so the removal has to be limited in the same
        // way.
        text.remove_prefix(std::min(length, text.size()));
        return true;
    }
    return false;
}

/// An empty file counts as a missing one.
std::optional<Bytes> UnlessEmpty(std::optional<Bytes> file) {
    if (file && file->empty()) file.reset();
    return file;
}

template <class T>
std::shared_ptr<T> FromLocalText(const AssetArgs& args, std::optional<Bytes> text) {
    // JsonAsset completes only when told to, hence the extra argument; XmlAsset completes by
    // itself whenever it has text.
    if constexpr (std::same_as<T, JsonAsset>) {
        return std::make_shared<T>(args, std::move(text), true);
    } else {
        return std::make_shared<T>(args, std::move(text));
    }
}

}  // namespace

void TextAsset::UnloadResources() {
    Text().reset();
    Status = EntityStatus::Init;
}

void TextAsset::CreateRequest(const std::string& url) {
    WebRequest = std::make_shared<Kiro::WebRequest>(url, EnumName(Args.OperationType));
}

bool TextAsset::OnFinishedSuccessful() {
    if (WebRequest->Body().empty()) {
        RecordWrongAsset(WrongDataMessage());
        return false;
    }
    // Nothing reads the body after the asset, and an item list is large: it is moved, not copied.
    Bytes text = WebRequest->TakeBody();
    // The mark is three bytes of UTF-8 that are not part of the content.
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    Text() = std::move(text);
    return true;
}

JsonAsset::JsonAsset(AssetArgs args, std::optional<std::string> jsonText, bool forceComplete)
    : TextAsset(std::move(args)), JsonText(std::move(jsonText)) {
    MarkedInvalid = !JsonText;
    if (JsonText && forceComplete) Status = EntityStatus::Complete;
}

std::string JsonAsset::UnescapedJsonText() const {
    if (!JsonText) return {};
    std::string result;
    for (std::string_view rest = *JsonText; !rest.empty();) {
        // An escape is consumed whole, so an escaped backslash followed by "n" gives a backslash
        // and "n", not a line break. A backslash that starts no valid escape is copied as it is.
        if (rest.front() == '\\' && TakeEscape(rest, result)) continue;
        result += rest.front();
        rest.remove_prefix(1);
    }
    // Fewer than two characters cannot hold an opening and a closing quote.
    return result.size() < 2 ? std::string() : Utils::SubstringNoQuotes(result);
}

std::string JsonAsset::WrongDataMessage() const { return "Wrong JSON data with ID: " + Args.ID; }

bool JsonAsset::OnFinishedSuccessful() {
    // A successful POST may have an empty answer, which the base method would record as wrong
    // data. Its body is not stored, so JsonText stays unchanged.
    if (Args.OperationType != HTTPMethod::POST || !WebRequest->Succeeded()) return TextAsset::OnFinishedSuccessful();
    PLIXLogger::LogDebug(ZoruvAROLogCategories::JsonAsset, "Post request completed successfully");
    return true;
}

XmlAsset::XmlAsset(AssetArgs args, std::optional<std::string> xmlText)
    : TextAsset(std::move(args)), XmlText(std::move(xmlText)) {
    MarkedInvalid = !XmlText;
    if (XmlText) Status = EntityStatus::Complete;
}

// An asset without an ID is named by the value of its first query, if it has one.
std::string XmlAsset::WrongDataMessage() const {
    return "Wrong XML data for ID " +
           (Args.ID.empty() && !Args.Queries.empty() ? Args.Queries.front().second : Args.ID);
}

template <class T>
std::shared_ptr<T> TextLoader<T>::LoadFileAsset(const AssetArgs& args) {
    // A missing or empty file still yields an asset, marked invalid; LoadResourceAsset returns
    // null for a missing text instead.
    return FromLocalText<T>(args, UnlessEmpty(AssetProvider::LoadFileBytes(args.FullUrl)));
}

template <class T>
std::shared_ptr<T> TextLoader<T>::LoadResourceAsset(const AssetArgs& args) {
    auto text = Resources::LoadText(args.FullUrl);
    return text ? FromLocalText<T>(args, std::move(text)) : nullptr;
}

template <class T>
std::shared_ptr<T> TextLoader<T>::LoadStreamingFileAsset(const AssetArgs& args) {
    return FromLocalText<T>(args, UnlessEmpty(AssetProvider::LoadStreamingFile(args.FullUrl)));
}

// The templates are defined in this source file, so another asset type needs its own line here to
// link.
template struct TextLoader<JsonAsset>;
template struct TextLoader<XmlAsset>;

}  // namespace PLIX::ZoruvARO
