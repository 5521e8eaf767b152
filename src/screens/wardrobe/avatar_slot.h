#pragma once

#include <memory>
#include <string>

#include "engine/graphics/property_id.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class Material;
class RawImage;
class Texture;
}  // namespace Kiro

namespace PLIX::ZadaviVIZ {
class Avatar;
class OutfitDraft;
}  // namespace PLIX::ZadaviVIZ

namespace PLIX::AB {
class SkinnedAnimationPlayer;
}

namespace PLIX::AB::UI {

/// One place in the wardrobe's row: a card, an outfit, and either the outfit's live figure or its thumbnail.
class AvatarSlot {
public:
    Ref<Avatar> Component;  ///< Empty without a figure.
    Ref<Transform> SlotHolder;
    std::shared_ptr<OutfitDraft> Outfit;
    Ref<Transform> OutfitButtons;
    Ref<Transform> Background;
    int StencilTag = 0;
    /// The last snapshot, if that was saved.
    std::shared_ptr<Texture> Snapshot;
    Ref<SkinnedAnimationPlayer> animationPlayer;
    /// The loading indicator is showing.
    bool loadingOutfit = false;
    Ref<RawImage> thumbnailUIElement;
    /// Which of the theme's pictures its card shows.
    const int card;

    AvatarSlot(Ref<Transform> slotHolder, std::shared_ptr<OutfitDraft> outfit, Ref<Transform> background,
               Ref<Transform> outfitButtons, int cardNumber = 0);

    const std::string& Name() const { return SlotHolder->Name(); }
    /// The figure's rig; empty without one.
    Ref<SceneObject> AnimatedGO() const;
    Ref<SceneObject> ThumbnailGO() const { return _thumbnailGO; }
    /// A thumbnail has been made visible.
    bool HasThumbnail() const;

    void UpdateOutfit(std::shared_ptr<OutfitDraft> outfit) { Outfit = std::move(outfit); }
    void UpdateComponent(Ref<SceneObject> rig);
    /// For a figure that has just been put under the holder.
    void Init(SceneObject& shadow);
    /// Also readies the outfit for its next download.
    void DestroyFigure();

    /// Shows the figure on its own card, or the thumbnail on the other.
    void ToggleAvatarAnimatedState(bool animated) const;
    void ThumbnailSetActive(bool shown) const { _thumbnailGO->SetActive(shown); }
    void OutfitLoadingIndicatorSetActive(bool shown);
    /// Puts the outfit's thumbnail into the image, and ends the loading indicator.
    void SetActiveAvatarOutfitThumbnailSprite(bool turnVisible);

    /// The figure as the main camera would see it straight ahead, at the size of the screen.
    std::shared_ptr<Texture> TakeSnapshot(bool withBackground, bool save);
    void TakeSnapshotAndSetItAsThumbnail(bool save);
    void SetLastSnapshotAsThumbnail();
    /// Gives the outfit a complete thumbnail of its own with this texture, if there is one.
    void SetTextureAsThumbnail(std::shared_ptr<Texture> texture);
    /// Makes the image cover the main camera's view, so that a snapshot stands exactly where the figure did.
    void FitThumbnail() const;

    /// Lets the live card write this mask, one of `preferredCount`.
    void SetStencilTag(int maskNumber, int preferredCount, const Material& maskedMaterial);
    /// Clips the figure to that mask.
    void ChangeRenderersStencilMat(int preferredCount) const;

private:
    void ShowSnapshot(std::shared_ptr<Texture> snapshot);
    std::vector<std::shared_ptr<Material>> FigureMaterials() const;
    void SetFigureProperty(PropertyId property, float value) const;

    Ref<SceneObject> _thumbnailGO, _outfitPlane, _outfitPlaneDisabled, _loadingIndicator;
};

using SlotPtr = std::shared_ptr<AvatarSlot>;
using SlotList = std::vector<SlotPtr>;

}  // namespace PLIX::AB::UI
