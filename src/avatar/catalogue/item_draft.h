#pragma once

#include <map>

#include "avatar/catalogue/avatar_draft_object.h"
#include "avatar/catalogue/item_records.h"
#include "engine/scene/scene_object.h"
#include "qorlib/model.h"

namespace PLIX::ZoruvARO {
class ModelDraft;
}

namespace PLIX::ZadaviVIZ {

class ConnectionField;

/// How an item nudges another to make room for itself, as a collar lifts the head.
struct TransformEffect {
    ItemType FieldType = ItemType::Undefined;  ///< Of the field whose item is moved.
    Vector3 Translate;
    Vector3 Rotate;
    bool AffectsFieldParent = false;

    /// Moves, then turns the target along its own axes. A sign of -1 undoes that.
    void Perform(Ref<SceneObject> target, float sign) const;
};

struct CustomItemEffects {
    std::vector<TransformEffect> TransformEffects;
    std::string CustomSkinnedParentPath;

    bool HasTransformEffects() const { return !TransformEffects.empty(); }
};

/// An item's pose on a connection field.
struct ItemPlacement {
    Vector3 position;
    Vector3 rotation;  ///< Euler angles.
};

/// The catalogue's record of one item, and the entity that downloads all that it needs on screen.
class ItemDraft : public AvatarDraftObject {
public:
    ZadaviVIZ::ItemType ItemType;
    std::string ItemName;  ///< In lower case, like the theme.
    std::string Theme;
    bool Public = false;     ///< Every user has it.
    bool Supported = false;  ///< This version of the app can show it.
    std::shared_ptr<QORLib::Model> Model;
    CustomItemEffects CustomItemSettings;
    /// By the name of the host part, then by connection id.
    std::map<std::string, std::map<int, ItemPlacement>> Transformations;

    ItemDraft(std::string id, ZadaviVIZ::ItemType itemType, AvatarType figureType, std::string imagePath,
              const std::shared_ptr<AvatarBaseAssetProvider>& provider);

    void ReadTransformEffects(const std::vector<TransformEffects>& effects);
    void ReadTransformationArray(const std::vector<ItemConnectome>& connectome);
    /// A document of an unknown version leaves the item without a model; any other fault throws.
    void ReadBldx(std::string_view document);

    /// The first part of the first brick, which is the item's origin; null when there is nothing to build.
    const QORLib::Part* FirstPart() const;

    /// Tries the part's own name, then its aliases.
    std::optional<ItemPlacement> GetTransformation(const std::string& partName, int id) const;
    /// The first alias of the part that this item has placements for; empty when there is none.
    std::string GetAliasID(const std::string& partName) const;
    bool IsValidForConnection(const ConnectionField& field) const;

    /// Bundles are shared, so a complete draft can lose one to the unloading of another. It then goes back to Init.
    void ForgetIfUnloaded();

    /// Null until a download has begun.
    std::shared_ptr<ModelDraft> GetModelDraft() const;

    std::shared_ptr<TextureAsset> Thumbnail() const override;
    void SetThumbnail(std::shared_ptr<TextureAsset> thumbnail) override;
    /// Always throws: item thumbnails are only ever downloaded.
    void CreateThumbnail(bool force) override;

protected:
    void PopulateBaseEntities() override;
    void ReadRecipe() override {}
    void PopulateDataEntities() override;

    template <class T>
    std::shared_ptr<T> LastDataEntity() const {
        return dataEntities ? std::dynamic_pointer_cast<T>(dataEntities->back()) : nullptr;
    }
};

using ItemDraftPtr = std::shared_ptr<ItemDraft>;

}  // namespace PLIX::ZadaviVIZ
