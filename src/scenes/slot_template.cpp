/*
 * Builds the scene objects for one wardrobe slot and for the shadow patch of a figure, wholly in
 * code. BuildAvatarSlot hangs a card, a thumbnail canvas, a loading canvas and a tap collider
 * under one holder, and the buttons go under the card itself. Since the card is scaled to
 * CardSize, what lies beneath it is either modelled in a unit square or scaled back to world
 * units. Parts that are not wanted at first are built and then left inactive. BuildAvatarShadow
 * stands apart and relies on a small component here that corrects the patch's angle on each late
 * frame.
 */
#include "scenes/slot_template.h"

#include "avatar/figure/rig_components.h"
#include "builder/zavure_zezorod.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "frame/rendering/rendering_layers.h"
#include "scenes/kit.h"
#include "scenes/stage.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB {

using namespace Kit;

namespace {

constexpr Vector2 CardSize{UI::WardrobeGUI::DefaultBoundsSize.x, UI::WardrobeGUI::DefaultBoundsSize.y};
// Relative to the slot holder: 0.5 - (-1.6) = 2.1 above it, which puts the card's middle at the
// camera's height in the world.
constexpr Vector3 CardCentre{0, StageLayout::CameraHeight - StageLayout::SlotY, 0};
constexpr float CornerRadius = 0.38f;
/// World units to one unit of the kit's controls.
constexpr float ControlScale = 0.0128f;
/// From the card's middle to that of a control in its corner.
constexpr Vector2 Corner{CardSize.x / 2 - 0.53f, CardSize.y / 2 - 0.53f};

/// Tips a patch on the ground towards a camera that stands so low that it would see only the patch's edge.
class ShadowTilt final : public Component {
    // The angle to the up axis is turned into the camera's elevation over the patch. At an
    // elevation of 2 degrees the tilt is 3.5 and the patch is pitched by 86.5; from 5.5 degrees
    // upwards the tilt is 0 and it lies flat. Without a camera, or while sharing in AR, the
    // rotation stays as it was last set.
    void OnLateFrame() override {
        constexpr float leastElevation = 5.5f;
        const Ref<Camera> camera = ZavureZezorod::AvatarKiroCamera;
        if (!camera || ZavureZezorod::AppState == ZavureZezorodState::SHARING_AR) return;
        const Vector3 view = camera->GetTransform().Position() - GetTransform().Position();
        const float tilt = std::max(0.0f, leastElevation - (90 - Angle(view, Axis::Up)));
        // The patch takes the camera's yaw too, so that the tilt is towards the viewer from
        // whichever side the camera looks.
        GetTransform().SetEulerAngles({90 - tilt, camera->GetTransform().EulerAngles().y, 0});
    }
};

/// A band round the unit square that rounds its corners off. It fades out towards the inside, for a smooth edge.
std::shared_ptr<Mesh> FrameMesh() {
    struct Ring {
        float outwards;
        std::uint8_t alpha;
    };
    // Distances are world units from the rounded outline. Alpha climbs from 0 to 255 across 0.016
    // units just inside it. The outermost ring must reach past the card's square corner, which is
    // 0.38 * 1.414 = 0.54 from the centre of the rounding, while the ring is at 0.38 + 0.2 = 0.58.
    constexpr Ring rings[] = {{-0.028f, 0}, {-0.012f, 255}, {0.2f, 255}};
    // Each quarter has its own first and last point, 13 in all, so 90 degrees occurs twice: once
    // at the right-hand corner and once at the left-hand one. The straight edges are the spans
    // between such pairs.
    constexpr std::uint32_t steps = 12, points = 4 * (steps + 1);

    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    Mesh::Indices indices;
    for (std::uint32_t point = 0; point < points; ++point) {
        const std::uint32_t quarter = point / (steps + 1);
        const float angle = glm::radians(90 * (float(quarter) + float(point % (steps + 1)) / steps));
        // Quarters run anticlockwise from the top right, giving the signs (1, 1), (-1, 1), (-1,
        // -1) and (1, -1).
        const Vector2 side{quarter == 0 || quarter == 3 ? 1 : -1, quarter < 2 ? 1 : -1};
        for (const Ring& ring : rings) {
            const Vector2 at = side * (CardSize / 2.0f - CornerRadius) +
                               Vector2(std::cos(angle), std::sin(angle)) * (CornerRadius + ring.outwards);
            // Dividing by the card's size brings the outline into the unit square. The card's own
            // scale multiplies it back, so the corners come out circular although the card is not
            // square.
            positions.emplace_back(at / CardSize, 0);
            colors.push_back({255, 255, 255, ring.alpha});
        }
        for (const std::uint32_t ring : {0, 1}) {
            // Three vertices belong to each point, one per ring. The modulo joins point 51 to
            // point 0 and so closes the band.
            const std::uint32_t here = point * 3 + ring, next = (point + 1) % points * 3 + ring;
            indices.insert(indices.end(), {here, next, here + 1, next, next + 1, here + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>("CardFrame");
    mesh->SetPositions(std::move(positions));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

SceneObject& AddMesh(std::string name, Ref<Transform> parent, std::shared_ptr<Mesh> mesh, int layer) {
    SceneObject& object = *SceneObject::Create(std::move(name), parent);
    object.layer = layer;
    object.AddComponent<MeshFilter>(std::move(mesh));
    object.AddComponent<MeshRenderer>();
    return object;
}

void AddThemedMesh(std::string name, Transform& card, std::shared_ptr<Mesh> mesh,
                   UI::ThemeableMeshRenderer::Source source) {
    const auto themeable = AddMesh(std::move(name), card, std::move(mesh), StageLayout::CardLayer())
                               .AddComponent<UI::ThemeableMeshRenderer>();
    themeable->themeData = Themes();
    themeable->materialSource = source;
}

/// A canvas of the card's size, measured in world units.
RectTransform& CardCanvas(std::string name, Transform& parent, const Vector3& position, int sortingOrder) {
    RectTransform& rect = RectTransform::Create(std::move(name), parent)->Place(Anchor::Center, {}, CardSize);
    rect.SetLocalPosition(position);
    rect.Owner().layer = Layers::Interface;
    rect.Owner().AddComponent<Canvas>(CanvasMode::World)->sortingOrder = sortingOrder;
    return rect;
}

// Positions are measured from the card's middle in world units, whereas the control itself keeps
// the kit's units and is scaled down: a width of 176 becomes about 2.25. Every pinned control
// starts out inactive, so whoever shows the card has to activate the ones it needs.
void Pin(Ref<Component> control, Vector2 position) {
    RectOf(control).SetAnchoredPosition(position);
    RectOf(control).SetLocalScale({ControlScale, ControlScale, 1});
    WidenTouch(control, 1.5f * Grid);
    control->Owner().SetActive(false);
}

void BuildProfileToggle(RectTransform& buttons) {
    const auto disc = Fill("SetActiveOutfitToggle", buttons, Color::White, Shape::Round);
    RectOf(disc).Place(Anchor::Center, {}, Vector2(TouchSize + 4));
    const auto on = Icon(RectOf(disc), "StarOn", 42);
    Themed(on, Palette::Star);
    const auto off = Icon(RectOf(disc), "StarOff", 34, Palette::Raised);
    // The two stars sit on the same disc, and the toggle is given one as its mark for on and the
    // other for off.
    disc->Owner().AddComponent<Toggle>()->SetMarks(on->Owner(), off->Owner());
    Pin(disc, {-Corner.x, Corner.y});
}

void BuildButtons(Transform& card) {
    RectTransform& buttons = CardCanvas("OutfitButtons", card, {0, 0, -0.02f}, 2);
    // Undoes the scale inherited from the card. Without this, Corner and ControlScale would be
    // multiplied by the card's size a second time.
    buttons.SetLocalScale({1.0f / CardSize, 1});
    BuildProfileToggle(buttons);

    const auto remove = RoundButton("DeleteOutfitButton", buttons, "Delete", Tone::Light, TouchSize + 4);
    // This disc is a child of the delete button, so it covers the button when activated and is
    // hidden along with it.
    const auto busy = Fill("DeleteOutfitButtonIndicator", RectOf(remove), Color::White, Shape::Round);
    Spinner("Spinner", RectOf(busy), 34, Palette::Ink);
    busy->Owner().SetActive(false);
    Pin(remove, Corner);

    const auto edit = RoundButton("EditOutfitButton", buttons, "Edit", Tone::Accent, TouchSize + 4);
    // The lookup depends on the kit naming the button's picture "Icon"; a rename there has to be
    // followed here.
    Themed(RectOf(edit).Find("Icon")->Owner().GetComponent<UiImage>(), UI::ThemeableImage::Source::EditAvatarButton);
    Pin(edit, -Corner);

    const auto share = PillButton("ShareAvatarButton", buttons, Tone::Light, {176, TouchSize + 4}, "Share");
    RectOf(share).Find("Label")->Owner().name = "ShareAvatarText";
    Pin(share, {0.7f, -Corner.y});
}

}  // namespace

Ref<SceneObject> BuildAvatarSlot() {
    using Source = UI::ThemeableMeshRenderer::Source;
    const auto slot = SceneObject::Create("AvatarSlot");
    Transform& holder = slot->GetTransform();
    holder.SetLocalPosition({0, StageLayout::SlotY, 0});

    // The item editor stretches this over the screen, and takes the frame away meanwhile.
    Transform& card = SceneObject::Create("OutfitBackground", holder)->GetTransform();
    card.SetLocalPosition(CardCentre);
    card.SetLocalScale({CardSize, 1});
    // Both planes share this one quad, so a change to its vertices would show in each.
    const auto quad = Primitives::Quad();
    AddMesh("OutfitPlane", card, quad, StageLayout::CardLayer()).SetActive(false);
    AddThemedMesh("OutfitPlaneDisabledAvatar", card, quad, Source::OutfitPlane);
    AddThemedMesh("OutfitPlaneFrame", card, FrameMesh(), Source::OutfitPlaneFrame);
    BuildButtons(card);

    // The thumbnail hangs from the holder and not from the card, so stretching the card leaves it
    // alone and there is no scale to undo.
    RectTransform& thumbnail = CardCanvas("OutfitThumbnail", holder, CardCentre, 0);
    // The portrait is 5.0625 by 9 units; the mask cuts off whatever of it reaches beyond the card.
    thumbnail.Owner().AddComponent<RectMask>();
    RectTransform& imageRect =
        RectTransform::Create("Image", thumbnail)->Place(Anchor::Center, {}, StageLayout::PortraitSize);
    const auto image = imageRect.Owner().AddComponent<RawImage>();
    image->color = Color::Clear;
    image->blocksPointer = false;

    RectTransform& loading = CardCanvas("OutfitLoadingIndicator", holder, CardCentre, 1);
    const auto disc = Fill("Disc", loading, Palette::Ground.WithAlpha(0.55f), Shape::Round);
    RectOf(disc)
        .Place(Anchor::Center, {0, -Corner.y}, Vector2(ButtonHeight))
        .SetLocalScale({ControlScale, ControlScale, 1});
    Spinner("Spinner", RectOf(disc), 38);
    loading.Owner().SetActive(false);

    // The collider's object stays at the holder's origin, so the box has to be moved up to the
    // card's middle through its centre.
    const auto touch = SceneObject::Create("Collider", holder);
    touch->layer = SceneLayers::AvatarPicker;
    const auto box = touch->AddComponent<BoxCollider>();
    box->center = CardCentre;
    box->size = UI::WardrobeGUI::DefaultBoundsSize;
    return slot;
}

Ref<SceneObject> BuildAvatarShadow() {
    const auto shadow = SceneObject::Create("AvatarShadow");
    shadow->AddComponent<AvatarShadow>();
    SceneObject& blob =
        AddMesh("AvatarShadowBlob", shadow->GetTransform(), Primitives::Quad(), LayerTable::OPAQUE_LAYER);
    blob.AddComponent<ShadowTilt>();
    // The quad stands upright by itself, and a pitch of 90 degrees lays it down. Its height of 4.4
    // then becomes the depth along the ground, and 3.4 stays the width.
    blob.GetTransform().SetLocalEulerAngles({90, 0, 0});
    blob.GetTransform().SetLocalScale({3.4f, 4.4f, 1});
    const auto material = Material::Create("Unlit/Transparent");
    material->SetMainTexture(Resources::Load<Texture>("Effects/BlobShadow"));
    blob.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return shadow;
}

}  // namespace PLIX::AB
