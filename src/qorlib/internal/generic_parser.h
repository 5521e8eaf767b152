#pragma once

#include <pugixml.hpp>
#include <span>

#include "qorlib/errors.h"
#include "qorlib/model.h"

namespace PLIX::QORLib::Internal {

namespace XmlExtensions {
pugi::xml_node SelectRequiredNode(pugi::xml_node node, const char* name);
pugi::xml_attribute SelectRequiredAttribute(pugi::xml_node element, const char* name);
}  // namespace XmlExtensions

/// The value syntaxes of BLDX. An absent element or attribute gives the default; malformed text throws
/// FormatException. Texts point into the document.
namespace GenericParser {

inline constexpr int NoReference = -1;

/// The text before and after the separator, if there is exactly one.
std::optional<std::pair<std::string_view, std::string_view>> SplitInTwo(std::string_view text, char separator);
int ParseInt(std::string_view text);
/// The index in `names` that the text gives, as a number or as a name in any case.
int ParseEnum(std::string_view typeName, std::span<const std::string_view> names, std::string_view text);

std::optional<std::string_view> ReadString(pugi::xml_node element, const char* name);
std::optional<int> ReadOptionalInt(pugi::xml_node element, const char* name);
int ReadInt(pugi::xml_node element, const char* name);
int ReadReference(pugi::xml_node element, const char* name);
std::vector<int> ReadIntList(pugi::xml_node element, const char* name);

/// With the wrong number of values these give their default; a matrix is then all zero.
glm::vec2 ReadVector2(pugi::xml_node element, const char* name);
glm::vec3 ReadVector3(pugi::xml_node element, const char* name);
glm::quat ReadQuaternion(pugi::xml_node element, const char* name);
glm::mat4 ReadMatrix(pugi::xml_node element, const char* name);
/// A matrix wins over a position and a rotation.
Transformation ReadTransformation(pugi::xml_node element, const std::string& prefix = {});

/// Entries without exactly one ":" are skipped.
std::vector<SurfaceDescription> ReadSurfaceDescriptions(pugi::xml_node element, const char* name);
std::vector<DecorationDescription> ReadDecorationDescriptions(pugi::xml_node element, const char* name);
Part::Type ReadPartType(pugi::xml_node element, const char* name);

}  // namespace GenericParser

}  // namespace PLIX::QORLib::Internal
