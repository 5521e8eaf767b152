/*
 * Reads typed settings out of an XML document that is parsed once, in the constructor. The typed
 * getters go through Find, which turns a path into text or nothing. They parse that text anew on
 * each call, since no result is cached.
 */
#include "frame/application/preferences.h"

#include "frame/logger.h"
#include "frame/utils/documents.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX {

namespace {
template <class T>
T NumberOrWarn(std::optional<T> number, const std::string& path) {
    if (!number) PLIXLogger::LogWarning(ZoruvAROLogCategories::Utils, "Couldn't find pref at " + path);
    return number.value_or(0);
}
}  // namespace

Preferences::Preferences(std::string_view xml) : _preferencesDocument(OtherExtensions::GetXmlDocument(xml)) {}

std::optional<std::string> Preferences::Find(const std::string& path) const {
    try {
        const pugi::xpath_node node = _preferencesDocument.document_element().select_node(path.c_str());
        // The string value of an element joins all the text below it, and that of an attribute is
        // its value, so "Sound/@volume" works too.
        if (node) return pugi::xpath_query(".").evaluate_string(node);
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;  // Paths are also made from object names, and not every name is an expression.
    }
    return std::nullopt;
}

float Preferences::GetPrefAsFloat(const std::string& path) const {
    return NumberOrWarn(Utils::TryParseFloat(GetPrefAsString(path)), path);
}

int Preferences::GetPrefAsInt(const std::string& path) const {
    return NumberOrWarn(Utils::TryParseInt(GetPrefAsString(path)), path);
}

Vector3 Preferences::GetPrefAsVector3(const std::string& path) const {
    return Utils::ReadVector3(GetPrefAsString(path));
}

std::optional<std::vector<std::string>> Preferences::GetPrefAsStringArr(const std::string& path) const {
    // Asks Find itself, since GetPrefAsString would make a missing list look like an empty one.
    const auto text = Find(path);
    return text ? std::optional(Utils::Split(*text, ',')) : std::nullopt;
}

}  // namespace PLIX
