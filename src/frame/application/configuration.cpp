#include "frame/application/configuration.h"

#include <nlohmann/json.hpp>

#include "frame/utils/text.h"

namespace PLIX {

namespace {

using Json = nlohmann::ordered_json;

// Each record lists its members once, for reading and for writing.
#define FIELD(member) visit(#member, record.member)

void VisitFields(Endpoint& record, auto visit) { FIELD(name), FIELD(url); }
void VisitFields(SubTheme& record, auto visit) { FIELD(catalogType), FIELD(text); }
void VisitFields(Franchise& record, auto visit) { FIELD(name), FIELD(subthemes); }
void VisitFields(ConfigurationContainer& record, auto visit) { FIELD(configuration); }

void VisitFields(CustomValues& record, auto visit) {
    FIELD(four_plus_skus), FIELD(modular_skus), FIELD(appversion), FIELD(clearcacheguid), FIELD(enablenps);
    FIELD(getparents), FIELD(npscompletioncondition), FIELD(searchkey), FIELD(youngbuilders_skus);
    FIELD(plixidclientid);
}

void VisitFields(Configuration& record, auto visit) {
    FIELD(killswitch), FIELD(plixtracking), FIELD(litetracking), FIELD(minimumversion), FIELD(notracking);
    FIELD(platform), FIELD(tracking), FIELD(trackingsampling), FIELD(experience), FIELD(endpoints);
    FIELD(catalogitems), FIELD(assets), FIELD(customvalues);
}

#undef FIELD

template <class T>
void Read(const nlohmann::json& json, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) value = json.get<std::string>();
    } else if constexpr (std::ranges::range<T>) {
        if (!json.is_array()) return;
        for (const auto& element : json) Read(element, value.emplace_back());
    } else {
        VisitFields(value, [&](const char* key, auto& member) {
            if (json.contains(key)) Read(json[key], member);
        });
    }
}

template <class T>
Json Write(T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::ranges::range<T>) {
        Json list = Json::array();
        for (auto& element : value) list.push_back(Write(element));
        return list;
    } else {
        Json object;
        VisitFields(value, [&](const char* key, auto& member) { object[key] = Write(member); });
        return object;
    }
}

nlohmann::json ParseDocument(std::string_view text) {
    // A byte that is not UTF-8 in one text must not cost the builder its configuration.
    auto document = Utils::IsValidUtf8(text) ? nlohmann::json::parse(text, nullptr, false)
                                             : nlohmann::json::parse(Utils::RepairUtf8(text), nullptr, false);
    if (!document.is_object()) throw FormatError("The configuration is not a JSON object");
    return document;
}

}  // namespace

ConfigurationContainer ConfigurationContainer::FromJson(std::string_view json) {
    ConfigurationContainer container;
    Read(ParseDocument(json), container);
    return container;
}

std::string ConfigurationContainer::ToString() const {
    ConfigurationContainer copy = *this;
    return Write(copy).dump();
}

std::vector<Endpoint> ReadEndpointGroup(std::string_view json, const std::string& group) {
    const nlohmann::json document = ParseDocument(json);
    const auto path = nlohmann::json::json_pointer("/configuration/endpoints") / group;
    if (!document.contains(path) || !document[path].is_array()) {
        throw FormatError("The configuration has no endpoints for '" + group + "'");
    }
    std::vector<Endpoint> endpoints;
    Read(document[path], endpoints);
    return endpoints;
}

}  // namespace PLIX
