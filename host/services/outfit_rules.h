#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "host/services/http_server.h"

namespace StandIn {

using Json = nlohmann::ordered_json;

/// What makes an outfit fit to keep: a torso with a head and legs, made of items that suit its figure and their
/// slots, and that the user owns or a preset wears.
class OutfitRules {
public:
    /// Takes the catalogue's item list, the presets and the unlocked items, each in the form of its file.
    OutfitRules(const Json& items, const Json& presets, const Json& unlocked);

    /// The outfit as a typed record, with every key present and nothing else. Throws a 400 HttpError.
    Json Accept(const Json& outfit) const;

private:
    struct Item {
        std::string slot;
        std::string figure;
        bool available = false;
    };

    void MakeAvailable(const Json& worn);
    Json AcceptItem(const Json& worn, const std::string& figure, std::map<std::string, int>& slots) const;

    std::map<std::string, Item> _items;
};

/// The text under this key of an object from outside. Throws a 400 HttpError when there is none, or a very long one.
std::string RequireText(const Json& object, const char* key);

}  // namespace StandIn
