#include "engine/io/resources.h"

#include <map>
#include <utility>

namespace Kiro::Resources {

namespace {
using Key = std::pair<std::type_index, std::string>;

auto& Makers() {
    static std::map<Key, Detail::Maker> makers;
    return makers;
}

std::map<Key, std::shared_ptr<void>> loaded;
}  // namespace

void Detail::Register(std::type_index type, std::string path, Maker make) {
    const Key key(type, std::move(path));
    loaded.erase(key);
    if (make) {
        Makers()[key] = std::move(make);
    } else {
        Makers().erase(key);
    }
}

Detail::Maker Detail::Registered(std::type_index type, std::string_view path) {
    const auto found = Makers().find(Key(type, path));
    return found == Makers().end() ? Maker() : found->second;
}

std::shared_ptr<void> Detail::Load(std::type_index type, std::string_view path, const Maker& fallback) {
    const Key key(type, path);
    if (const auto found = loaded.find(key); found != loaded.end()) return found->second;

    const auto registered = Makers().find(key);
    const Maker& make = registered != Makers().end() ? registered->second : fallback;
    auto resource = make ? make() : nullptr;
    if (resource) loaded[key] = resource;
    return resource;
}

std::optional<Bytes> Read(std::string_view path, std::initializer_list<std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        const auto file = Files::Inside(Paths().resources, std::string(path).append(extension));
        if (auto contents = file ? Files::ReadShipped(*file) : std::nullopt) return contents;
    }
    return std::nullopt;
}

std::optional<Bytes> LoadText(std::string_view path) { return Read(path, {".txt", ".json", ".xml", ".bytes"}); }

void UnloadAll() { std::exchange(loaded, {}).clear(); }

}  // namespace Kiro::Resources
