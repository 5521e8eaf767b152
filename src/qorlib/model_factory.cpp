/*
 * Parses a document's XML, lets its root node pick the loader, and has that loader build the
 * model. Both public functions share this one path and differ only in how they treat its
 * exceptions: one logs and rethrows, the other swallows them all.
 */
#include "qorlib/model_factory.h"

#include <fmt/core.h>

#include "qorlib/internal/loader.h"
#include "qorlib/log.h"

namespace PLIX::QORLib::ModelFactory {
namespace {

std::shared_ptr<Model> Read(std::string_view document) {
    pugi::xml_document xml;
    // An XML error leaves here as a FormatException with the byte offset where parsing stopped.
    if (const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size()); !parsed) {
        throw FormatException(fmt::format("{0} at byte {1}", parsed.description(), parsed.offset));
    }
    const pugi::xml_node root = Internal::XmlExtensions::SelectRequiredNode(xml, "BLDX");
    return Internal::Loader::LoaderFactory::Create(root)->CreateModel(root).first;
}

void LogFailure(std::string_view kind, const std::exception& failure) {
    Log::Fatal(fmt::format("Failed to load model: {0}: {1}", kind, failure.what()));
}

}  // namespace

std::shared_ptr<Model> Create(std::string_view document) {
    try {
        return Read(document);
    } catch (const VersionException& failure) {
        LogFailure("VersionException", failure);
        throw;
    } catch (const FormatException& failure) {
        LogFailure("FormatException", failure);
        throw;
    } catch (const std::exception& failure) {
        // The two handlers above keep their exceptions' types. Whatever else arrives becomes a
        // FormatException, with the original nested inside it.
        LogFailure("Exception", failure);
        std::throw_with_nested(FormatException(failure.what()));
    }
}

std::shared_ptr<Model> TryCreate(std::string_view document) noexcept {
    try {
        return Read(document);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace PLIX::QORLib::ModelFactory
