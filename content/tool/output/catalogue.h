#pragma once

#include "content/tool/library/library.h"

/// The text files of docs/content-formats.md.
namespace Content {

/// Bundle checksums by id.
struct Checksums {
    std::map<int, std::string> bricks, decorations;
    std::map<std::string, std::string> stickerSheets;
};

std::string Bldx(const Item& item);
std::string Bldx(const Showpiece& model);

/// How the addresses in the services' files begin: the services put their own address in its place.
inline constexpr std::string_view ServicePlaceholder = "{service}";
/// How they begin in the copy that ships with the app, which cannot know where the services are: relative to the
/// address of the item list, `/avatar/GetAllItems`, against which the builder reads them.
inline constexpr std::string_view RelativeToItemList = "..";

/// Lists `count` items. Those beyond the library's own repeat them under other names and ids. Addresses begin with
/// `root`.
std::string ItemList(const Library& library, std::size_t count, std::string_view root = ServicePlaceholder);
std::string Connectome(const Library& library);
/// Leaves out what is not among the first `count` items, and so does the next one.
std::string PresetList(const Library& library, std::size_t count);
std::string UnlockedList(const Library& library, std::size_t count);
std::string JsonManifest(const Checksums& checksums);
std::string XmlManifest(const Checksums& checksums);

/// Reads an outfit object, or a record that has one under "OutfitDraft". Throws std::runtime_error for anything that
/// the library cannot dress.
Outfit ReadOutfit(std::string_view json, const Library& library);

}  // namespace Content
