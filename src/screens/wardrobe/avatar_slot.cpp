/*
 * Runs one card of the wardrobe's row, which shows either a live figure or a flat picture of it.
 * UpdateComponent ties a rig to the slot, Init then places it, and DestroyFigure lets it go.
 * Before that, a snapshot can be rendered off the figure, stored as the outfit's thumbnail and
 * fitted to the camera's view, so that the picture can take the figure's place. SetStencilTag and
 * ChangeRenderersStencilMat, called in that order, confine the figure to its card, by stencil on
 * low-tier devices and by a mark value on the others.
 */
#include "screens/wardrobe/avatar_slot.h"

#include "assets/types/texture_asset.h"
#include "avatar/catalogue/outfit_draft.h"
#include "avatar/figure/avatar.h"
#include "avatar/figure/rig_components.h"
#include "builder/stage/animation_players.h"
#include "builder/stage/avatar_camera.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/ui.h"
#include "frame/constants.h"
#include "frame/rendering/device_tier.h"
#include "screens/themes.h"

namespace PLIX::AB::UI {

using namespace Constants;

namespace {

// Keep and Replace are values for the stencil operation, Equal and Always for the comparison. They
// are floats because they are set as material properties.
constexpr float StencilKeep = 0, StencilReplace = 2, StencilEqual = 3, StencilAlways = 8;

std::shared_ptr<Theme> CurrentTheme() { return ZavureZezorod::Instance->themeData->CurrentTheme(); }

}  // namespace

// The holder and the background must already have the children named here, since each lookup is
// used without a check.
AvatarSlot::AvatarSlot(Ref<Transform> slotHolder, std::shared_ptr<OutfitDraft> outfit, Ref<Transform> background,
                       Ref<Transform> outfitButtons, int cardNumber)
    : SlotHolder(slotHolder),
      Outfit(std::move(outfit)),
      OutfitButtons(outfitButtons),
      Background(background),
      thumbnailUIElement(slotHolder->Find("OutfitThumbnail/Image")->Owner().GetComponent<RawImage>()),
      card(cardNumber),
      _thumbnailGO(slotHolder->Find("OutfitThumbnail")->Owner()),
      _outfitPlane(background->Find("OutfitPlane")->Owner()),
      _outfitPlaneDisabled(background->Find("OutfitPlaneDisabledAvatar")->Owner()),
      _loadingIndicator(slotHolder->Find("OutfitLoadingIndicator")->Owner()) {
    // The card number has to be in place before the theme is applied, as it decides which picture
    // the plane gets.
    if (const auto themeable = _outfitPlaneDisabled->GetComponent<ThemeableMeshRenderer>()) {
        themeable->card = card;
        themeable->SetTheme();
    }
}

Ref<SceneObject> AvatarSlot::AnimatedGO() const { return Component ? Component->AnimatedGO : nullptr; }

// Visibility is kept in the image's alpha: Color::White makes it exactly 1 and Color::Clear 0.
bool AvatarSlot::HasThumbnail() const { return thumbnailUIElement->color.a == 1; }

// The rig must contain an Avatar, which may be inactive. The rig is stored on that Avatar, so
// AnimatedGO is empty whenever Component is.
void AvatarSlot::UpdateComponent(Ref<SceneObject> rig) {
    Component = rig->GetComponentInChildren<Avatar>(Search::IncludeInactive);
    Component->AnimatedGO = rig;
}

// Needs UpdateComponent first, because the rig is read back through Component. The shadow is moved
// under this rig, not copied.
void AvatarSlot::Init(SceneObject& shadow) {
    Transform& rig = AnimatedGO()->GetTransform();
    shadow.GetTransform().SetParent(rig);
    shadow.GetTransform().SetLocalPosition({});
    // The joint that the shadow follows lies one level deeper in a Brickling's rig.
    shadow.GetComponent<AvatarShadow>()->followT =
        rig.Find(Outfit->FigureType == AvatarType::Brickling ? "jointScaleOffset_grp/ekstra_grp" : "ekstra_grp");
    rig.SetLocalPosition({rig.LocalPosition().x, -0.3f, rig.LocalPosition().z});

    // The player is looked for upwards from the rig, which is why the figure must already be under
    // its holder. Having none is allowed.
    animationPlayer = rig.Owner().GetComponentInParent<SkinnedAnimationPlayer>();
    if (animationPlayer) animationPlayer->Initialize(*Component);
}

void AvatarSlot::DestroyFigure() {
    // Fetched before Component is emptied, since AnimatedGO could not find the rig afterwards.
    const Ref<SceneObject> rig = AnimatedGO();
    if (!rig) return;
    std::exchange(Component, {})->DestroyAvatar();
    // It lasts to the end of the frame, and must not get into a snapshot meanwhile.
    if (rig) rig->SetActive(false);
    // Not reached without a figure: the early return leaves the outfit as it was.
    Outfit->Reset();
}

void AvatarSlot::ToggleAvatarAnimatedState(bool animated) const {
    _outfitPlane->SetActive(animated);
    _outfitPlaneDisabled->SetActive(!animated);
    if (const auto rig = AnimatedGO()) rig->SetActive(animated);
    ThumbnailSetActive(!animated);
}

void AvatarSlot::OutfitLoadingIndicatorSetActive(bool shown) {
    loadingOutfit = shown;
    _loadingIndicator->SetActive(shown);
}

// With `turnVisible` false, a texture is swapped in without changing whether the image is seen. A
// missing texture hides it in either case.
void AvatarSlot::SetActiveAvatarOutfitThumbnailSprite(bool turnVisible) {
    const auto thumbnail = Outfit->Thumbnail();
    thumbnailUIElement->texture = thumbnail ? thumbnail->Texture : nullptr;
    OutfitLoadingIndicatorSetActive(false);
    // An image without a texture would be a white sheet.
    if (!thumbnailUIElement->texture) {
        thumbnailUIElement->color = Color::Clear;
    } else if (turnVisible) {
        thumbnailUIElement->color = Color::White;
    }
}

std::shared_ptr<Texture> AvatarSlot::TakeSnapshot(bool withBackground, bool save) {
    ScreenshotCamera& camera = *ScreenshotCamera::Instance;
    camera.SetBehaviour(std::make_shared<AvatarScreenshotBehaviour>());
    ShaderGlobals().SetTexture(SHADER_DP_MARK_TEX, Texture::White());
    const BackgroundData background{.backgroundTexture = CurrentTheme()->outfitPlaneTexture,
                                    .overlayColor = Color::White.WithAlpha(withBackground ? 1 : 0)};
    // No card is in the picture, so nothing has written the stencil that the figure is clipped to.
    const bool stencilled = DeviceTier::IsLowTierDevice() && AnimatedGO();
    // The comparison is lifted just for this picture and set back right after it, because these
    // are the same materials that draw the figure on its card.
    if (stencilled) SetFigureProperty(SHADER_STENCIL_COMP, StencilAlways);
    const auto target =
        camera.TakeSnapshot(camera.GetTransform(), *SlotHolder, camera.GetCamera()->Aspect(), background);
    if (stencilled) SetFigureProperty(SHADER_STENCIL_COMP, StencilEqual);

    // The view is stretched over the texture, so its pixels never match the screen's and must be filtered.
    Image picture = Graphics::ReadPixels(target);
    // Filtering mixes each edge pixel with its transparent neighbours, so their colour matters
    // even where they cannot be seen.
    if (!withBackground) picture.BleedColors();
    const auto texture = std::make_shared<Texture>(std::move(picture), TextureFormat::Rgba32, false);
    // An unsaved snapshot also clears the earlier one, so SetLastSnapshotAsThumbnail cannot bring
    // back an older picture.
    Snapshot = save ? texture : nullptr;
    return texture;
}

void AvatarSlot::TakeSnapshotAndSetItAsThumbnail(bool save) {
    const auto snapshot = TakeSnapshot(false, save);
    // From now on it is only drawn on its card, and read as it was taken when the wardrobe goes back to it.
    snapshot->CompressKeepingPixels();
    // When it is saved, Snapshot and the thumbnail are one and the same texture.
    ShowSnapshot(snapshot);
}

void AvatarSlot::SetLastSnapshotAsThumbnail() {
    if (Snapshot) ShowSnapshot(Snapshot);
}

// Storing the texture does not reveal it, so the image is made white here. Callers pass a snapshot
// that exists.
void AvatarSlot::ShowSnapshot(std::shared_ptr<Texture> snapshot) {
    SetTextureAsThumbnail(std::move(snapshot));
    thumbnailUIElement->color = Color::White;
    FitThumbnail();
}

void AvatarSlot::SetTextureAsThumbnail(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    // A new asset: the old one may be under way, or shared by every outfit with the same address.
    const auto thumbnail = std::make_shared<TextureAsset>(AssetArgs{.FullUrl = Outfit->ImagePath}, std::move(texture));
    // The texture is already here, so the asset starts out as finished.
    thumbnail->Status = EntityStatus::Complete;
    // Must come before the next call, which reads the texture back from the outfit.
    Outfit->SetThumbnail(thumbnail);
    SetActiveAvatarOutfitThumbnailSprite(false);
}

void AvatarSlot::FitThumbnail() const {
    const Camera& camera = *ZavureZezorod::AvatarCamera->Camera();
    RectTransform& image = thumbnailUIElement->GetRectTransform();
    const Vector3 scale = SlotHolder->LocalScale();

    if (camera.orthographic) {
        const float height = 2 * camera.orthographicSize * (camera.rect.Size().y + 1);
        image.SetSize({Screen().Aspect() * height / scale.x, height / scale.y});
    } else {
        const Vector3 offset = image.Position() - camera.GetTransform().Position();
        const Vector3 forward = camera.GetTransform().Forward();
        // Depth along the camera's horizontal direction; the difference in height is left out.
        const float distance = offset.x * forward.x + offset.z * forward.z;
        // The height of the view at that depth: 5 units away with a field of view of 60 degrees,
        // it is 2 * 5 * tan(30°), about 5.77. An aspect of 0.5 then makes the image about 2.89
        // wide.
        const float height = 2 * distance * std::tan(glm::radians(camera.fieldOfView / 2));
        image.SetSize({camera.Aspect() * height, height});
    }
    // Undoes the holder's scale: a holder at 2 gives the image 0.5, which multiplies to 1.
    image.SetLocalScale({1 / scale.x, 1 / scale.y, 1});
    image.SetPosition({image.Position().x, 0.5f, image.Position().z});
}

// Makes a new material at each call, so the mask and the card's picture never reach the shared
// `maskedMaterial`.
void AvatarSlot::SetStencilTag(int maskNumber, int preferredCount, const Material& maskedMaterial) {
    const auto material = CurrentTheme()->CardMaterial(maskedMaterial, card);
    if (DeviceTier::IsLowTierDevice()) {
        // Counting from 1 keeps the first mask apart from 0.
        material->SetFloat(SHADER_STENCIL_MASK, float(maskNumber + 1));
        material->SetFloat(SHADER_STENCIL_OP, StencilReplace);
        material->SetFloat(SHADER_STENCIL_COMP, StencilAlways);
    } else {
        // Spreads the masks over the range up to 1: with a count of 4, masks 0 to 3 get 0.25, 0.5,
        // 0.75 and 1. The count must not be 0.
        material->SetFloat(SHADER_MARK, float(maskNumber + 1) / float(preferredCount));
    }
    // The item editor has cropped the card's picture.
    MeshRenderer& plane = *_outfitPlane->GetComponent<MeshRenderer>();
    if (const auto former = plane.SharedMaterial())
        material->SetVector("_MainTex_ST", former->GetVector("_MainTex_ST"));
    plane.SetSharedMaterial(material);
    // ChangeRenderersStencilMat derives the figure's value from this tag, so the two match only if
    // it runs afterwards with the same count.
    StencilTag = maskNumber;
}

void AvatarSlot::ChangeRenderersStencilMat(int preferredCount) const {
    const bool lowTier = DeviceTier::IsLowTierDevice();
    for (const auto& material : FigureMaterials()) material->SetKeyword("USE_CLIP", !lowTier);
    if (lowTier) {
        SetFigureProperty(SHADER_STENCIL_MASK, float(StencilTag + 1));
        // The figure only tests the mask. Keep leaves what the card wrote unchanged for the parts
        // drawn later.
        SetFigureProperty(SHADER_STENCIL_OP, StencilKeep);
        SetFigureProperty(SHADER_STENCIL_COMP, StencilEqual);
    } else {
        SetFigureProperty(SHADER_MARK, float(StencilTag + 1) / float(preferredCount));
    }
}

// Returns the shared materials themselves, so a change shows on every renderer that uses them.
// Hidden renderers count too, and empty material places are left out. A material used twice is
// listed twice, which does no harm when setting a value.
std::vector<std::shared_ptr<Material>> AvatarSlot::FigureMaterials() const {
    std::vector<std::shared_ptr<Material>> materials;
    if (!AnimatedGO()) return materials;
    for (const auto& renderer : AnimatedGO()->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        std::ranges::remove_copy(renderer->sharedMaterials, std::back_inserter(materials), std::shared_ptr<Material>());
    }
    return materials;
}

void AvatarSlot::SetFigureProperty(PropertyId property, float value) const {
    for (const auto& material : FigureMaterials()) {
        // A figure can mix materials, and those without the property are passed over.
        if (material->HasProperty(property)) material->SetFloat(property, value);
    }
}

}  // namespace PLIX::AB::UI
