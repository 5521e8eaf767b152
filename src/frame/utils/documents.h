#pragma once

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/io/files.h"
#include "frame/namespaces.h"

namespace PLIX {

/// Writes one XML document to a stream as UTF-8, indented by tabs. Nothing but the declaration reaches the stream
/// before the root element ends.
class XmlWriter {
public:
    XmlWriter(std::ostream& stream, bool writeDeclaration);

    void WriteStartElement(const std::string& name);
    void WriteAttribute(const std::string& name, const std::string& value);
    void WriteText(const std::string& text);
    void WriteEndElement();

private:
    std::ostream& _stream;
    pugi::xml_document _document;
    pugi::xml_node _current = _document;
};

namespace OtherExtensions {
/// Throws FormatError for malformed text.
pugi::xml_document GetXmlDocument(std::string_view text, unsigned options = pugi::parse_default);
}  // namespace OtherExtensions

namespace Utils {

inline std::stringstream GenerateStreamFromString(const std::string& text) { return std::stringstream(text); }

/// Null when the stream does not take output. The stream must outlive the writer.
std::unique_ptr<XmlWriter> CreateXmlWriter(std::ostream& stream, bool writeStartDocument);

void WriteMemoryStreamToFile(const std::stringstream& stream, const std::filesystem::path& path);
/// For authoring: writes into the application's own resources.
void WriteXmlToFile(const std::stringstream& stream, std::string_view fileName);

/// The place of a file that ships for offline use. Throws ArgumentError for a path that leaves their folder.
std::filesystem::path OfflineFilePath(std::string_view relativePath);
/// Reads such a file; throws FileNotFoundError.
Bytes LoadFileBytes(std::string_view relativePath);

}  // namespace Utils

}  // namespace PLIX
