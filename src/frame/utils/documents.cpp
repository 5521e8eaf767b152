/*
 * Builds and parses XML, and reads and writes files below fixed folders. The writer collects
 * elements in a pugixml tree, with a cursor on the open element, and sends the tree to the stream
 * when the root closes. Every start therefore needs its own end, and attributes belong between the
 * two. Relative names pass through one check that keeps them inside their folder before a file is
 * touched.
 */
#include "frame/utils/documents.h"

#include <fmt/core.h>

#include "frame/errors.h"

namespace PLIX {

namespace {
std::filesystem::path Below(const std::filesystem::path& folder, std::string_view relativePath) {
    if (auto path = Files::Inside(folder, relativePath)) return *path;
    throw ArgumentError(fmt::format("The path '{}' leaves its folder", relativePath));
}
/// Line breaks and other control characters become references, which no reader normalises.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // The cast keeps the bytes of multi-byte UTF-8 characters out of this case, since they
            // are negative where char is signed. A line feed is written as the reference with
            // number 10. Quotes are escaped as well, so that one function serves both text and
            // attributes.
            default: escaped += static_cast<unsigned char>(c) < ' ' ? fmt::format("&#{};", int(c)) : std::string(1, c);
        }
    }
    return escaped;
}

}  // namespace

XmlWriter::XmlWriter(std::ostream& stream, bool writeDeclaration) : _stream(stream) {
    // This goes out at once, ahead of the tree, which is saved without a declaration of its own.
    if (writeDeclaration) _stream << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
}

void XmlWriter::WriteStartElement(const std::string& name) {
    // The cursor rests on the document itself both before the root opens and after it closes, so
    // only the existing root tells the two apart.
    if (_current == _document && _document.document_element()) throw InvalidOperationError("A document has one root");
    _current = _current.append_child(name.c_str());
}

void XmlWriter::WriteAttribute(const std::string& name, const std::string& value) {
    _current.append_attribute(name.c_str()) = Escaped(value).c_str();
}

void XmlWriter::WriteText(const std::string& text) {
    _current.append_child(pugi::node_pcdata).set_value(Escaped(text).c_str());
}

void XmlWriter::WriteEndElement() {
    if (_current == _document) throw InvalidOperationError("No element is open");
    _current = _current.parent();
    // The root's parent is the document, so arriving there means that the tree is complete.
    if (_current != _document) return;

    // The library would leave line breaks in text as they are, so everything was escaped on its way in.
    constexpr unsigned Format = pugi::format_indent | pugi::format_no_declaration | pugi::format_no_escapes;
    _document.save(_stream, "\t", Format, pugi::encoding_utf8);
}

pugi::xml_document OtherExtensions::GetXmlDocument(std::string_view text, unsigned options) {
    pugi::xml_document document;
    // The parser works on its own copy, so the text need not outlive the document.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options);
    if (!result) throw FormatError(fmt::format("{} at offset {}", result.description(), result.offset));
    return document;
}

namespace Utils {

std::unique_ptr<XmlWriter> CreateXmlWriter(std::ostream& stream, bool writeStartDocument) {
    auto writer = std::make_unique<XmlWriter>(stream, writeStartDocument);
    // The test comes after the constructor has written, so a stream that fails on the declaration
    // gives null too.
    return stream ? std::move(writer) : nullptr;
}

void WriteMemoryStreamToFile(const std::stringstream& stream, const std::filesystem::path& path) {
    // The view covers the whole buffer, wherever the read position stands.
    Files::Replace(path, stream.view());
}

void WriteXmlToFile(const std::stringstream& stream, std::string_view fileName) {
    // The ending is added here, so a name comes without it: "menu" is written to menu.xml.
    WriteMemoryStreamToFile(stream, Below(Paths().resources, fmt::format("{}.xml", fileName)));
}

std::filesystem::path OfflineFilePath(std::string_view relativePath) {
    return Below(Paths().applicationData / "OfflineFiles", relativePath);
}

Bytes LoadFileBytes(std::string_view relativePath) {
    const std::filesystem::path path = OfflineFilePath(relativePath);
    if (auto contents = Files::Read(path)) return std::move(*contents);
    throw FileNotFoundError("Cannot read " + path.string());
}

}  // namespace Utils

}  // namespace PLIX
