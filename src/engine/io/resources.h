#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>

#include "engine/io/files.h"

/// What ships with the app, by a path without its file extension. Object templates have their own list: see Template.
namespace Kiro::Resources {

namespace Detail {
using Maker = std::function<std::shared_ptr<void>()>;
/// An empty `make` takes back what was registered, so that the path is read from the files again.
void Register(std::type_index type, std::string path, Maker make);
/// Empty when nothing is registered there.
Maker Registered(std::type_index type, std::string_view path);
std::shared_ptr<void> Load(std::type_index type, std::string_view path, const Maker& fallback);
}  // namespace Detail

/// The first file that exists at `path` with one of the extensions.
std::optional<Bytes> Read(std::string_view path, std::initializer_list<std::string_view> extensions);

/// A .txt, .json, .xml or .bytes file.
std::optional<Bytes> LoadText(std::string_view path);

/// Offers a resource that is made by code, on its first use.
template <class T>
void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
    Detail::Register(typeid(T), std::move(path), std::move(make));
}

/// The one shared T at this path; null when there is none. A class that can be read from files says how with
/// `static std::shared_ptr<T> LoadResource(std::string_view path)`.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    Detail::Maker fromFile;
    if constexpr (requires { T::LoadResource(path); }) fromFile = [path] { return T::LoadResource(path); };
    return std::static_pointer_cast<T>(Detail::Load(typeid(T), path, fromFile));
}

/// Lets go of every loaded resource. Registrations stay.
void UnloadAll();

}  // namespace Kiro::Resources
