/*
 * Converts outfits between JSON and plain records, for single outfits and for the wardrobe reply.
 * Reading is strict about the item tree, where one bad item discards the whole tree, but replaces
 * an unreadable sub-slot by 0. Writing goes through WriteOutfit and WriteItem for all three forms,
 * which differ in wrapping, theme and how empty values are shown.
 */
#include "avatar/catalogue/outfit_records.h"

#include <nlohmann/json.hpp>

#include "frame/errors.h"
#include "frame/utils/numbers.h"

namespace PLIX::ZadaviVIZ {

using Json::List, Json::Member, Json::Text;
using Ordered = nlohmann::ordered_json;

namespace {

// A failure in any child is passed up to the root, so an outfit is never read with a branch
// silently missing. The root has depth 1, so 64 levels are accepted and an item on the 65th fails.
std::optional<BackendOutfitItem> ReadItem(const Json::Value& json, int depth) {
    if (!json.is_object() || json.empty() || depth > BackendOutfitDraft::DeepestItem) return std::nullopt;
    BackendOutfitItem item{Text(json, "Slot"), Text(json, "ItemId"),
                           Utils::TryParseInt(Text(json, "SubslotId")).value_or(0)};
    for (const Json::Value& source : List(json, "Item")) {
        auto child = ReadItem(source, depth + 1);
        if (!child) return std::nullopt;
        item.Item.push_back(std::move(*child));
    }
    return item;
}

// Sub-slot 3 is written as the number 3 when typed and as the text "3" otherwise, where 0 is left
// out.
Ordered WriteItem(const BackendOutfitItem& item, bool typed) {
    Ordered json{{"Slot", item.Slot}, {"ItemId", item.ItemId}};
    if (typed) {
        json["SubslotId"] = item.SubslotId;
        json["Item"] = Ordered::array();
    } else if (item.SubslotId != 0) {
        json["SubslotId"] = std::to_string(item.SubslotId);
    }
    // In the untyped form "Item" does not exist yet; the first push_back turns the null value into
    // an array, so an item without children gets no such key.
    for (const BackendOutfitItem& child : item.Item) json["Item"].push_back(WriteItem(child, typed));
    return json;
}

enum class Form { Object, Wrapped, Typed };

// Ordered JSON keeps the order of insertion, so the order of these statements is the order of the
// keys in the text.
std::string WriteOutfit(const BackendOutfitDraft& outfit, Form form) {
    Ordered json{{"Name", outfit.Name}};
    if (form == Form::Object) json["Theme"] = "default";
    json["Type"] = outfit.Type;
    json["SkinMaterial"] = outfit.SkinMaterial;
    if (outfit.Item) json["Item"] = WriteItem(*outfit.Item, form == Form::Typed);
    return Json::Write(form == Form::Wrapped ? Ordered{{"OutfitDraft", json}} : json);
}

}  // namespace

BackendOutfitDraft BackendOutfitDraft::FromJson(const Json::Value& json) {
    return {Text(json, "Name"), Text(json, "Type"), Text(json, "SkinMaterial"), ReadItem(Member(json, "Item"), 1)};
}

std::string BackendOutfitDraft::ToOutfitObject() const { return WriteOutfit(*this, Form::Object); }
std::string BackendOutfitDraft::ToWrappedObject() const { return WriteOutfit(*this, Form::Wrapped); }
std::string BackendOutfitDraft::ToTypedRecord() const { return WriteOutfit(*this, Form::Typed); }

BackendOutfitsJsonModel BackendOutfitsJsonModel::FromJson(std::string_view text) {
    const Json::Value reply = Json::Parse(text);
    // An empty list passes and gives an empty wardrobe; an absent one is an error.
    if (!Member(reply, "Outfits").is_array()) throw FormatError("The reply holds no list of outfits");
    BackendOutfitsJsonModel model;
    for (const Json::Value& outfit : List(reply, "Outfits")) {
        const Json::Value& images = Member(outfit, "Images");
        model.Outfits.push_back({Text(outfit, "Id"),
                                 Text(outfit, "UserCreated") == "true",
                                 {Text(images, "avatarbuilderoutfit"), Text(images, "bigheadoutfit")},
                                 BackendOutfitDraft::FromJson(Member(outfit, "OutfitDraft"))});
    }
    return model;
}

}  // namespace PLIX::ZadaviVIZ
