/*
 * Turns attribute text into numbers, enums, vectors, transformations and description records. The
 * list readers cut the text at its commas, and number parsing ends in TryParse, which reports
 * failure as an empty optional that its callers turn into an exception or another reading of the
 * text. pugixml gives a null handle for what is absent, so an absent attribute can fall to a
 * default, while a number that is parsed and found malformed throws FormatException. No state is
 * kept between calls.
 */
#include "qorlib/internal/generic_parser.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace PLIX::QORLib::Internal {

pugi::xml_node XmlExtensions::SelectRequiredNode(pugi::xml_node node, const char* name) {
    if (const pugi::xml_node child = node.child(name)) return child;
    throw FormatException(fmt::format("Required XML tag not found {0}", name));
}

pugi::xml_attribute XmlExtensions::SelectRequiredAttribute(pugi::xml_node element, const char* name) {
    if (const pugi::xml_attribute attribute = element.attribute(name)) return attribute;
    throw FormatException(fmt::format("Required Attribute not found {0}", name));
}

namespace GenericParser {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 'a' - 'A') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts no leading plus, so one is removed here. "+5" reads as 5, while
    // "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed: "12a" stops at the "a" and gives nothing, as do
    // empty text and a value out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

float ParseFloat(std::string_view text) {
    // Read as a double, so that an exporter's 1e-60 becomes zero instead of being out of range.
    const std::optional<double> value = TryParse<double>(text);
    // NaN fails this comparison too, so it throws just as infinity and 1e39 do.
    if (value && std::abs(*value) <= std::numeric_limits<float>::max()) return float(*value);
    throw FormatException(fmt::format("'{0}' is not a finite number", text));
}

template <class Visit>
void ForEachEntry(std::string_view list, Visit visit) {
    // An empty list has no entries, but "1," has two, the second of them empty.
    if (list.empty()) return;
    for (std::size_t comma; (comma = list.find(',')) != list.npos; list.remove_prefix(comma + 1)) {
        visit(list.substr(0, comma));
    }
    visit(list);
}

std::string_view TextOf(pugi::xml_node element, const char* name) { return element.attribute(name).value(); }

template <std::size_t Count>
std::optional<std::array<float, Count>> ReadFloats(pugi::xml_node element, const char* name) {
    const std::string_view text = TextOf(element, name);
    // Counting the commas first keeps the writes below inside the array. A wrong count gives
    // nothing without parsing any piece; with the right count, a bad piece throws. An absent
    // attribute reads as empty text, has no commas and so gives nothing.
    if (std::ranges::count(text, ',') != Count - 1) return std::nullopt;
    std::array<float, Count> values{};
    ForEachEntry(text, [next = values.begin()](std::string_view piece) mutable { *next++ = ParseFloat(piece); });
    return values;
}

}  // namespace

std::optional<std::pair<std::string_view, std::string_view>> SplitInTwo(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    // The first and last separator must be the same one: "12;A" gives "12" and "A", while "12" and
    // "1;2;3" give nothing.
    if (at == text.npos || at != text.rfind(separator)) return std::nullopt;
    return std::pair(text.substr(0, at), text.substr(at + 1));
}

int ParseInt(std::string_view text) {
    if (const std::optional<int> value = TryParse<int>(text)) return *value;
    throw FormatException(fmt::format("'{0}' is not an integer", text));
}

int ParseEnum(std::string_view typeName, std::span<const std::string_view> names, std::string_view text) {
    const auto isNamed = [&](std::string_view name) { return EqualIgnoringCase(name, Trim(text)); };
    const std::optional<int> number = TryParse<int>(text);
    // A number is taken as the index itself; other text is looked up as a name. With the names
    // Rigid, Flex and Sticker, "2" and "sticker" both give 2. An unknown name gives the size, here
    // 3, which the range check rejects.
    const int index = number ? *number : int(std::ranges::find_if(names, isNamed) - names.begin());
    if (index >= 0 && index < std::ssize(names)) return index;
    throw FormatException(fmt::format("String ({0}) is not an encoded enum of type ({1})", text, typeName));
}

std::optional<std::string_view> ReadString(pugi::xml_node element, const char* name) {
    if (const pugi::xml_attribute attribute = element.attribute(name)) return attribute.value();
    return std::nullopt;
}

// Only an absent attribute counts as not given; one that is present but empty throws.
std::optional<int> ReadOptionalInt(pugi::xml_node element, const char* name) {
    if (const auto text = ReadString(element, name)) return ParseInt(*text);
    return std::nullopt;
}

int ReadInt(pugi::xml_node element, const char* name) { return ReadOptionalInt(element, name).value_or(0); }

// Absent becomes -1 rather than 0, because 0 can be a real reference number.
int ReadReference(pugi::xml_node element, const char* name) {
    return ReadOptionalInt(element, name).value_or(NoReference);
}

std::vector<int> ReadIntList(pugi::xml_node element, const char* name) {
    std::vector<int> values;
    ForEachEntry(TextOf(element, name), [&](std::string_view piece) { values.push_back(ParseInt(piece)); });
    return values;
}

glm::vec2 ReadVector2(pugi::xml_node element, const char* name) {
    const auto [x, y] = ReadFloats<2>(element, name).value_or(std::array<float, 2>{});
    return {x, y};
}

glm::vec3 ReadVector3(pugi::xml_node element, const char* name) {
    const auto [x, y, z] = ReadFloats<3>(element, name).value_or(std::array<float, 3>{});
    return {x, y, z};
}

glm::quat ReadQuaternion(pugi::xml_node element, const char* name) {
    // The text holds x, y, z, w, whereas the glm constructor below takes w first. The default is
    // the identity rotation, not four zeros.
    const auto [x, y, z, w] = ReadFloats<4>(element, name).value_or(std::array<float, 4>{0, 0, 0, 1});
    return {w, x, y, z};
}

glm::mat4 ReadMatrix(pugi::xml_node element, const char* name) {
    // Tested apart from the count below, because no attribute means the identity while a wrong
    // count means the zero matrix.
    if (!element.attribute(name)) return glm::mat4(1);
    const auto values = ReadFloats<12>(element, name);
    if (!values) return glm::mat4(0);
    glm::mat4 rows(1);
    // Each triple fills the top three cells of one glm column: values 0 to 2 go to column 0, and
    // values 9 to 11 to column 3, the translation. The fourth cells keep the identity's 0, 0, 0,
    // 1.
    for (int i = 0; i < 12; ++i) rows[i / 3][i % 3] = (*values)[i];
    return rows;
}

Transformation ReadTransformation(pugi::xml_node element, const std::string& prefix) {
    const auto named = [&](const char* alone, const char* suffix) { return prefix.empty() ? alone : prefix + suffix; };
    // Presence alone decides, so a matrix with the wrong number of values still wins over a
    // position and rotation.
    if (const std::string matrix = named("transformation", "Transformation"); element.attribute(matrix.c_str())) {
        return Transformation(ReadMatrix(element, matrix.c_str()));
    }
    return {ReadVector3(element, named("position", "Position").c_str()),
            ReadQuaternion(element, named("rotation", "Rotation").c_str())};
}

std::vector<SurfaceDescription> ReadSurfaceDescriptions(pugi::xml_node element, const char* name) {
    std::vector<SurfaceDescription> surfaces;
    ForEachEntry(TextOf(element, name), [&](std::string_view entry) {
        const auto pieces = SplitInTwo(entry, ':');
        if (!pieces) return;
        const auto [color, shader] = *pieces;
        // "21:0,5:Glitter" gives color 21 with ShinyPlastic and color 5 with Glitter. An entry
        // that has its colon but a bad number or shader throws instead of being skipped.
        surfaces.push_back(
            {ParseInt(color), SurfaceDescription::Shader(ParseEnum("PLIX.QORLib.SurfaceDescription.Shader",
                                                                   SurfaceDescription::ShaderNames, shader))});
    });
    return surfaces;
}

std::vector<DecorationDescription> ReadDecorationDescriptions(pugi::xml_node element, const char* name) {
    std::vector<DecorationDescription> decorations;
    ForEachEntry(TextOf(element, name), [&](std::string_view entry) {
        const auto pieces = SplitInTwo(entry, ':');
        if (!pieces) return;
        const auto [image, surface] = *pieces;
        // "img;2:Front" gives the name "img", revision "2" and surface "Front", and keeps "img;2"
        // as the image id. Without exactly one ";" the whole image text is the name.
        const auto [imageName, revision] = SplitInTwo(image, ';').value_or(std::pair(image, std::string_view()));
        decorations.push_back(
            {std::string(image), std::string(surface), std::string(imageName), std::string(revision)});
    });
    return decorations;
}

Part::Type ReadPartType(pugi::xml_node element, const char* name) {
    static constexpr std::array<std::string_view, 3> Names{"Rigid", "Flex", "Sticker"};
    const auto text = ReadString(element, name);
    return text ? Part::Type(ParseEnum("PLIX.QORLib.Part.Type", Names, *text)) : Part::Type::Rigid;
}

}  // namespace GenericParser

}  // namespace PLIX::QORLib::Internal
