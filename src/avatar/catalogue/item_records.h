#pragma once

#include <string>
#include <vector>

#include "frame/utils/json.h"

// One entry of the item list, as the service spells it. Everything is text; what is missing is empty.

namespace PLIX::ZadaviVIZ {

struct SubField {
    std::string ID, position, rotation;
};

/// Where the item sits on each connection field of one host part.
struct ItemConnectome {
    std::string partID;
    std::vector<ZadaviVIZ::SubField> SubField;
};

struct TransformEffects {
    std::string FieldType, AffectsFieldParent, Translate, Rotate;
};

struct AvatarItem {
    std::string itemID;
    struct {
        std::string Name, ItemType, Theme, FigureType, MinZadaviVIZVersion, Public;
    } Meta;
    struct {
        std::string bldx;
    } Bldx;
    struct {
        std::vector<ZadaviVIZ::TransformEffects> TransformEffects;
    } Misc;
    std::vector<ZadaviVIZ::ItemConnectome> ItemConnectome;
};

struct AvatarItemHolder {
    ZadaviVIZ::AvatarItem AvatarItem;
};

struct BackendImages {
    std::string item;  ///< The address of the thumbnail.
};

struct BackendAvatarItem : AvatarItemHolder {
    BackendImages Images;

    /// Also takes the looser form of the authoring tools: the model under any key, one object in place of a list.
    static BackendAvatarItem FromJson(const Json::Value& json);
};

/// One item in the text form of the authoring tools, which name the model "#cdata-section" and break lines at braces.
namespace AvatarItemJsonModel {
AvatarItemHolder FromJson(std::string_view text);
std::string ToJson(const AvatarItemHolder& holder);
}  // namespace AvatarItemJsonModel

}  // namespace PLIX::ZadaviVIZ
