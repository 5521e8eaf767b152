/*
 * Converts item records between the JSON of the item list and plain structs of strings.
 * BackendAvatarItem::FromJson does the reading, and AvatarItemJsonModel wraps it for a single item
 * given as text. ToJson writes a form that FromJson can read back. Numbers, flags and vectors stay
 * text here; ItemDraft and ItemStorage parse them.
 */
#include "avatar/catalogue/item_records.h"

#include <nlohmann/json.hpp>

#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

using Json::List, Json::Member, Json::Text;

BackendAvatarItem BackendAvatarItem::FromJson(const Json::Value& json) {
    BackendAvatarItem record;
    record.Images.item = Text(Member(json, "Images"), "item");

    const Json::Value& source = Member(json, "AvatarItem");
    ZadaviVIZ::AvatarItem& item = record.AvatarItem;
    item.itemID = Text(source, "itemID");

    const Json::Value& meta = Member(source, "Meta");
    // Filled by position, so the order must match the declaration of Meta. As all the fields are
    // strings, a swap would compile and go unnoticed.
    item.Meta = {Text(meta, "Name"),
                 Text(meta, "ItemType"),
                 Text(meta, "Theme"),
                 Text(meta, "FigureType"),
                 Text(meta, "MinZadaviVIZVersion"),
                 Text(meta, "Public")};

    if (const Json::Value& model = Member(source, "Bldx"); model.is_object() && !model.empty()) {
        // "bldx" wins when present; otherwise the first key is taken, which is how the
        // "#cdata-section" written by ToJson is read. An empty object is ruled out above because
        // it has no first key.
        item.Bldx.bldx = Utils::Trim(Text(model, model.contains("bldx") ? "bldx" : model.begin().key()));
    }
    for (const Json::Value& effect : List(Member(source, "Misc"), "TransformEffects")) {
        item.Misc.TransformEffects.push_back({Text(effect, "FieldType"), Text(effect, "AffectsFieldParent"),
                                              Text(effect, "Translate"), Text(effect, "Rotate")});
    }
    for (const Json::Value& host : List(source, "ItemConnectome")) {
        ItemConnectome& connectome = item.ItemConnectome.emplace_back(ItemConnectome{Text(host, "partID")});
        for (const Json::Value& field : List(host, "SubField")) {
            connectome.SubField.push_back({Text(field, "ID"), Text(field, "position"), Text(field, "rotation")});
        }
    }
    return record;
}

AvatarItemHolder AvatarItemJsonModel::FromJson(std::string_view text) {
    // Only the item itself is kept; the thumbnail's address is dropped.
    return {BackendAvatarItem::FromJson(Json::Parse(text)).AvatarItem};
}

std::string AvatarItemJsonModel::ToJson(const AvatarItemHolder& holder) {
    using Ordered = nlohmann::ordered_json;
    const AvatarItem& item = holder.AvatarItem;
    // Made as arrays explicitly: a default value is null, and an item without effects or hosts
    // would be written with null in place of [].
    Ordered effects = Ordered::array(), connectome = Ordered::array();
    for (const auto& [type, affectsParent, translate, rotate] : item.Misc.TransformEffects) {
        effects.push_back(
            {{"FieldType", type}, {"AffectsFieldParent", affectsParent}, {"Translate", translate}, {"Rotate", rotate}});
    }
    for (const ItemConnectome& host : item.ItemConnectome) {
        Ordered fields = Ordered::array();
        for (const auto& [id, position, rotation] : host.SubField) {
            fields.push_back({{"ID", id}, {"position", position}, {"rotation", rotation}});
        }
        connectome.push_back({{"partID", host.partID}, {"SubField", fields}});
    }
    const auto& [name, itemType, theme, figureType, minimumVersion, isPublic] = item.Meta;
    const Ordered meta{{"Name", name},
                       {"ItemType", itemType},
                       {"Theme", theme},
                       {"FigureType", figureType},
                       {"MinZadaviVIZVersion", minimumVersion},
                       {"Public", isPublic}};
    const std::string compact = Json::Write({{"AvatarItem",
                                              {{"itemID", item.itemID},
                                               {"Meta", meta},
                                               {"Bldx", {{"#cdata-section", item.Bldx.bldx}}},
                                               {"Misc", {{"TransformEffects", effects}}},
                                               {"ItemConnectome", connectome}}}});

    // A line break inside a string would no longer be JSON, so braces there are left alone.
    std::string text;
    bool inString = false, escaped = false;
    for (const char c : compact) {
        // {"a":{}} becomes the lines {"a": and {} and }, with an empty line in front.
        if (c == '{' && !inString) text += '\n';
        text += c;
        if (c == '}' && !inString) text += '\n';
        // Uses the escape state left by the previous character, so it must run before the update
        // below. In "a\"b" the backslash sets escaped, the quote after it is passed over and the
        // last one ends the string. After two backslashes escaped is false again, so a quote there
        // does end it.
        inString ^= c == '"' && !escaped;
        escaped = c == '\\' && !escaped;
    }
    return text;
}

}  // namespace PLIX::ZadaviVIZ
