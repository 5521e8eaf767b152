/*
 * Assembles the object tree of the item picker in code and hands its parts to the ItemGUI
 * component, which gets fields to fill rather than names to search for. BuildItemPicker adds the
 * component, switches it off, sets its references and templates, and then builds the corner
 * buttons and the drawers. Phone and tablet variants are built side by side and kept in separate
 * fields, so the choice between them is not made here. Movement is prepared with locators, empty
 * rects that mark where a part waits and where it comes to rest.
 */
#include "scenes/picker_scene.h"

#include "assets/storage/material_library_asset.h"
#include "engine/io/resources.h"
#include "frame/enums.h"
#include "scenes/kit.h"
#include "screens/picker/picker_controls.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB {

using namespace Kit;
using UI::ItemGUI;

namespace {

/// From head to foot, and then what is carried.
constexpr ItemType Tabs[] = {ItemType::HeadAccessory, ItemType::HairAccessory, ItemType::Head,
                             ItemType::NeckAccessory, ItemType::Torso,         ItemType::Cape,
                             ItemType::Waist,         ItemType::Legs,          ItemType::HandAccessory};

// What the open drawer takes of the editor's height on a phone, and of its width on a tablet.
constexpr float PhoneShare = 0.42f;
constexpr float TabletShare = 0.33f;
/// The breadth of the row of tabs, which is all that shows of the half-open drawer.
constexpr float PhoneBelt = 84;
constexpr float TabletBelt = 68;
constexpr float DrawerRadius = 28;
// The selection ring is drawn with this radius plus 6 around a face inset by 6, which keeps the
// two corners concentric.
constexpr float TileRadius = 20;
constexpr float DiceSize = 68;
// From the top of one swatch to the top of the next, which leaves a gap of Grid between them.
constexpr float SwatchPitch = TouchSize + Grid;
/// How far beyond the edge of the screen the buttons wait.
constexpr float OffScreen = 2 * DiceSize;
/// World units to a canvas unit, at which a field button is about as large as it would be on an overlay.
constexpr float FieldButtonScale = 0.0135f;

// Gives a rect without size, since just its anchor and position matter.
Ref<RectTransform> Locator(std::string name, Transform& parent, Vector2 anchor, Vector2 position = {}) {
    return RectTransform::Create(std::move(name), parent)->Place(anchor, position, {});
}

/// A star on a disc, in the upper right corner. It starts hidden.
void AddBadge(std::string name, Transform& parent, float size, float inset) {
    // A positive inset moves the badge into its parent and a negative one moves it out: the tabs
    // pass -1, which lets it stand one unit over the corner.
    const auto disc = Fill(std::move(name), parent, Color::White, Shape::Round);
    RectOf(disc).Place(Anchor::TopRight, Vector2(-inset), Vector2(size));
    Themed(disc, Palette::Badge);
    Icon(RectOf(disc), "StarOn", size * 0.7f);
    disc->Owner().SetActive(false);
}

// Builds one tile for an item, used as a template. The ring has the full size of the tile and the
// face lies 6 units inside it, so neighbouring tiles keep a gap even when one is selected.
Ref<SceneObject> BuildTile() {
    RectTransform& tile = *RectTransform::Create("Tile");
    // Light, so that dark items keep their outline.
    const auto background = Fill("Background", tile, Color::FromHex(0xF1EDF3), TileRadius);
    background->gradient = Gradient{.to = Color::FromHex(0xCFCBDC)};
    // The face takes the pointer for the Toggle on the tile's root.
    background->blocksPointer = true;
    RectOf(background).Stretch(Insets::All(6));
    // The picture sits in a separate "Active" node below the face, so it can be hidden without
    // hiding the tile.
    const auto picture = Area("ItemImage", Area("Active", RectOf(background)))->Owner().AddComponent<RawImage>();
    RectOf(picture).Stretch(Insets::All(3));

    const auto ring = Fill("Selected", tile, Color::White, TileRadius + 6);
    ring->shape.outline = 4.5f;
    Themed(ring, UI::ThemeableImage::Source::ItemSelected);
    Themed(ring, Palette::Selection);
    AddBadge("NewItem", tile, 26, 2);
    tile.Owner().AddComponent<Toggle>()->SetMarks(ring->Owner());
    return tile.Owner();
}

// Uses the inset and radius of a real tile, so that the face stays in place when an item tile
// takes the cell.
Ref<SceneObject> BuildLoadingTile() {
    RectTransform& tile = *RectTransform::Create("LoadingTile");
    RectOf(Fill("Background", tile, Palette::Raised, TileRadius)).Stretch(Insets::All(6));
    Spinner("Spinner", tile, 36, Palette::SoftText);
    return tile.Owner();
}

// Unlike the rest of the picker, this button is a canvas of its own that stands in the world and
// is seen through the given camera.
Ref<SceneObject> BuildFieldButton(Ref<Camera> camera) {
    RectTransform& root = RectTransform::Create("ConnectionField")->Place(Anchor::Center, {}, Vector2(ButtonHeight));
    // At this scale 100 canvas units span 1.35 world units. The size given above is in canvas
    // units and would be far too large without it.
    root.SetLocalScale(Vector3(FieldButtonScale));
    root.Owner().layer = Layers::Interface;
    root.Owner().AddComponent<Canvas>(CanvasMode::World)->worldCamera = camera;
    root.Owner().AddComponent<UI::ConnectionFieldButton>();

    // Created before the face, so that it lies behind it as a soft shadow.
    const auto halo = Fill("Halo", root, Color::Black.WithAlpha(0.2f), Shape::Round);
    halo->shape.softness = 5;
    RectOf(halo).Stretch(Insets::All(5));
    const auto face = Fill("Button", root, Color::White);
    face->blocksPointer = true;
    face->Owner().AddComponent<Button>();
    return root.Owner();
}

// Builds a tab with two looks that the toggle swaps: a soft icon at rest, and a filled plate with
// a larger icon when chosen. The name of the type serves as object name and as icon name, so an
// icon by that name has to exist for each entry of Tabs. The belt must already carry a
// ToggleGroup, which AddScrollView puts on its content.
void AddTab(ItemGUI& picker, RectTransform& belt, ItemType type, float size) {
    // Transparent, but it makes the whole square respond to a touch and not just the lines of the
    // icon.
    const auto face = Fill(EnumName(type), belt, Color::Clear);
    face->blocksPointer = true;
    RectTransform& tab = RectOf(face).Place(Anchor::Center, {}, Vector2(size));
    const auto resting = Icon(tab, EnumName(type), size * 0.66f, Palette::SoftText);
    const auto chosen = Fill("Selected", tab, Color::White, size * 0.32f);
    Themed(chosen, Palette::Selection);
    Icon(RectOf(chosen), EnumName(type), size * 0.7f, Palette::Ink);
    AddBadge("NewItems", tab, 20, -1);

    const auto toggle = tab.Owner().AddComponent<Toggle>();
    toggle->SetMarks(chosen->Owner(), resting->Owner());
    toggle->SetGroup(belt.Owner().GetComponent<ToggleGroup>());
    // The helper is given the picker but not the type, which the tab carries in its object name.
    tab.Owner().AddComponent<UI::ItemCategoryEventHelper>(picker);
}

/// A list of toggles that runs across a phone, or down a tablet.
Ref<ScrollView> AddScrollView(std::string name, RectTransform& drawer, bool phone) {
    const auto view = Area(std::move(name), drawer)->Owner().AddComponent<ScrollView>();
    view->horizontal = phone;
    view->vertical = !phone;
    // An invisible surface that takes the pointer, so a drag may also begin in the gaps between
    // the entries. The mask on it cuts off what has scrolled out.
    const auto viewport = Fill("Viewport", RectOf(view), Color::Clear);
    viewport->blocksPointer = true;
    viewport->Owner().AddComponent<RectMask>();

    view->content = RectTransform::Create("Content", RectOf(viewport));
    // On a phone the content is pinned to the left edge at full height and grows in width; on a
    // tablet it is pinned to the top at full width and grows in height. The layout that
    // BuildDrawer adds sets the open dimension through fitsContent.
    view->content->Stretch({}, phone ? Anchor::BottomLeft : Anchor::TopLeft,
                           phone ? Anchor::TopLeft : Anchor::TopRight);
    // With the pivot at the start of the list, growing content extends to the right or downwards
    // and the first entry stays where it is.
    view->content->SetPivot(Anchor::TopLeft);
    // Lets the list have nothing chosen at all.
    view->content->Owner().AddComponent<ToggleGroup>()->allowSwitchOff = true;
    return view;
}

// What BuildDrawer made for one kind of device. The tabs and tiles are the contents of the scroll
// views, to which entries are added, not the views themselves. The last three are places for the
// panel's pivot: out of sight, showing the tabs alone, and fully open.
struct Drawer {
    Ref<RectTransform> panel, tabs, tiles;
    Ref<ScrollView> tileView;
    Ref<RectTransform> start, end, expanded;
};

/// It comes up from the bottom of a phone, and in from the right of a tablet, with its row of tabs first.
Drawer BuildDrawer(ItemGUI& picker, bool phone) {
    Transform& root = picker.GetTransform();
    const std::string name = phone ? "ItemPanel_Phone" : "ItemPanel_Tablet";
    const Vector2 edge = phone ? Anchor::Bottom : Anchor::Right, inwards = phone ? Vector2(0, 1) : Vector2(-1, 0);
    // The anchor of the open drawer's inner edge. On a phone it is 0 + 0.42, so 42 percent up the
    // height; on a tablet 1 - 0.33, so 67 percent across the width.
    const Vector2 reach = edge + inwards * (phone ? PhoneShare : TabletShare);
    const float belt = phone ? PhoneBelt : TabletBelt;

    // The far corners stay beyond the screen.
    RectTransform& panel = RectOf(Card(name, root, DrawerRadius));
    // The pivot lies on the edge that leads into the screen, the same edge the locators describe.
    // A different pivot would shift all three resting places.
    panel.SetPivot(phone ? Anchor::Top : Anchor::Left);
    // Anchored between the bottom and the reach, so the panel is built in its open position. The
    // negative inset pushes it 28 units past the screen, which hides the rounded corners there.
    if (phone) panel.Stretch({.bottom = -DrawerRadius}, {0, 0}, {1, reach.y});
    if (!phone) panel.Stretch({.bottom = Grid, .right = -DrawerRadius, .top = Grid}, {reach.x, 0}, {1, 1});

    const auto tabs = AddScrollView("Categories", panel, phone);
    // Both anchors lie on the panel's top edge, so the negative bottom inset is what gives the
    // strip its height of 84. The tablet does the same along the left edge, with a width of 68.
    if (phone) RectOf(tabs).Stretch({.bottom = -belt}, Anchor::TopLeft, Anchor::TopRight);
    if (!phone) RectOf(tabs).Stretch({.right = -belt}, Anchor::BottomLeft, Anchor::TopLeft);
    const auto row = tabs->content->Owner().AddComponent<ListLayout>();
    row->direction = phone ? Direction::Horizontal : Direction::Vertical;
    row->fitsContent = true;
    row->alignment = phone ? Anchor::Left : Anchor::Top;
    row->spacing = phone ? 4 : 0;
    row->padding = phone ? Insets{.left = Margin, .right = Margin} : Insets{.bottom = 10, .top = 10};
    for (const ItemType type : Tabs) AddTab(picker, *tabs->content, type, phone ? ButtonHeight : TouchSize);

    const auto tiles = AddScrollView("Items", panel, phone);
    // Starts where the tabs end. The far inset first makes up for the 28 units of panel beyond the
    // screen and then adds the visible gap.
    RectOf(tiles).Stretch(phone ? Insets{.bottom = DrawerRadius + Margin, .top = belt}
                                : Insets{.left = belt, .right = DrawerRadius + Grid});
    const auto grid = tiles->content->Owner().AddComponent<GridLayout>();
    grid->direction = row->direction;
    grid->fitsContent = grid->stretchesCells = true;
    // Two rows on a phone, where the grid runs sideways, and two columns on a tablet.
    grid->lanes = 2;
    grid->padding = row->padding;

    // The values follow the order of the fields in Drawer. Several neighbours share a type, so
    // swapping them would still compile. The end locator stands one belt inside the edge: with the
    // pivot 84 units above the bottom of a phone, just the row of tabs is in view.
    return {panel,
            tabs->content,
            tiles->content,
            tiles,
            Locator(name + "_Start", root, edge, -Margin * inwards),
            Locator(name + "_End", root, edge, belt * inwards),
            Locator(name + "_Expanded", root, reach)};
}

// Both drawers are always built, whatever the device, and each fills its own set of fields.
void BuildDrawers(ItemGUI& picker) {
    const Drawer phone = BuildDrawer(picker, true), tablet = BuildDrawer(picker, false);
    picker.itemGUIRectT_Phone = phone.panel;
    picker.itemGUICategoriesContentRectT_Phone = phone.tabs;
    picker.itemGUIItemListContentRectT_Phone = phone.tiles;
    picker.itemsPhoneScrollRect = phone.tileView;
    picker.itemGUIPhoneStart = phone.start;
    picker.itemGUIPhoneEnd = phone.end;
    picker.itemGUIPhoneExpanded = phone.expanded;

    picker.itemGUIRectT_Tablet = tablet.panel;
    picker.itemGUICategoriesContentRectT_Tablet = tablet.tabs;
    picker.itemGUIItemListContentRectT_Tablet = tablet.tiles;
    picker.itemsTabletScrollRect = tablet.tileView;
    picker.itemGUITabletStart = tablet.start;
    picker.itemGUITabletEnd = tablet.end;
    picker.itemGUITabletExpanded = tablet.expanded;
}

/// A column of swatches. Gives its height.
float BuildSkinColors(ItemGUI& picker, AvatarType figure) {
    const std::vector<std::string>& ids = ItemStorage::SkinColorSelectionIDs.at(figure);
    const auto library = Resources::Load<MaterialLibraryAsset>("PLIXMaterials/MaterialLibraryAsset");
    RectTransform& column = RectOf(Card("Skintones_" + EnumName(figure), picker.GetTransform(), Shape::Round));
    // Waits to the left of the screen: 68 wide at -136, it ends 68 units short of the edge. The
    // height holds one pitch for each swatch and a further Grid, so the gap at the top and the one
    // at the bottom are equal.
    column.Place(Anchor::TopLeft, {-OffScreen, -Margin}, {DiceSize, SwatchPitch * float(ids.size()) + Grid});
    const auto group = column.Owner().AddComponent<ToggleGroup>();

    for (const std::string& id : ids) {
        // The number of children serves as the index of the swatch, so it must be read before Fill
        // adds the new one, and the column may hold nothing but swatches. The first gets -Grid,
        // the second -Grid - SwatchPitch.
        const float y = -Grid - SwatchPitch * float(column.ChildCount());
        const auto face = Fill("Skintone_" + id, column, Color::Clear);
        face->blocksPointer = true;
        RectTransform& swatch = RectOf(face).Place(Anchor::Top, {0, y}, Vector2(TouchSize));
        // The identifier must begin with a number, since stoi throws otherwise.
        RectOf(Fill("Color", swatch, library->GetColor(std::stoi(id)), Shape::Round)).Stretch(Insets::All(7));
        const auto ring = Fill("Selected", swatch, Color::White, Shape::Round);
        ring->shape.outline = 4;
        Themed(ring, Palette::Selection);

        const auto toggle = swatch.Owner().AddComponent<Toggle>();
        toggle->SetMarks(ring->Owner());
        toggle->SetGroup(group);
        // The identifier is copied into the handler, which outlives the loop. Being switched off
        // is ignored, so a swatch that loses the choice does not send its colour.
        toggle->onValueChanged.Add(&picker, [&picker, id](bool on) {
            if (on) picker.ChangeSkinColorButtonHandler(id);
        });
    }
    picker.AllSkintonesToggleGroups.push_back(column);
    return column.Size().y;
}

/// The skin colours and the dice, which slide in sideways to the upper corners.
void BuildCornerButtons(ItemGUI& picker) {
    Transform& root = picker.GetTransform();
    // Built first because its height decides where the dice go on a tablet. Puppet is the one
    // figure that gets a column here.
    const float skinHeight = BuildSkinColors(picker, AvatarType::Puppet);
    const auto dice = RoundButton("RandomizeOutfitButton", root, "Dice", Tone::Light, DiceSize);
    // Relies on RoundButton having made a child named "Icon".
    Themed(RectOf(dice).Find("Icon")->Owner().GetComponent<UiImage>(),
           UI::ThemeableImage::Source::RandomizeOutfitButton);
    dice->onClick.Add(&picker, &ItemGUI::RandomizeOutfitButtonHandler);
    picker.randomizeButtonT = RectOf(dice);

    // Sets a pair of locators at the same height, so the way between them is purely sideways. The
    // sign turns with the corner: on the left the start is at x = -136, on the right at +136, both
    // beyond the screen.
    const auto track = [&](const std::string& name, Vector2 corner, float down, auto& start, auto& end) {
        const float inwards = corner.x == 0 ? 1 : -1;
        start = Locator(name + "_Start", root, corner, {-OffScreen * inwards, -Margin - down});
        end = Locator(name + "_End", root, corner, {Margin * inwards, -Margin - down});
    };
    track("SkinPhone", Anchor::TopLeft, 0, picker.skinColorLocatorPhoneStart, picker.skinColorLocatorPhoneEnd);
    track("SkinTablet", Anchor::TopLeft, 0, picker.skinColorLocatorTabletStart, picker.skinColorLocatorTabletEnd);
    track("DicePhone", Anchor::TopRight, 0, picker.randomizeLocatorPhoneStart, picker.randomizeLocatorPhoneEnd);
    // On a tablet the dice share the left corner with the skin colours. For a Brickling they take
    // the top place themselves.
    track("DiceTabletBrickling", Anchor::TopLeft, 0, picker.randomizeLocatorTabletBricklingStart,
          picker.randomizeLocatorTabletBricklingEnd);
    // Here the column is above them. It starts Margin below the top, so moving the dice down by
    // its height and another Margin leaves a gap of Margin between the two.
    track("DiceTabletPuppet", Anchor::TopLeft, skinHeight + Margin, picker.randomizeLocatorTabletPuppetStart,
          picker.randomizeLocatorTabletPuppetEnd);
}

}  // namespace

Ref<ItemGUI> BuildItemPicker(const MainScene& scene) {
    ItemGUI& picker = *Area("ItemGUI", scene.shell->ItemGUIRectT)->Owner().AddComponent<ItemGUI>();
    // Switched off before its fields are filled, and still off when the function returns.
    picker.SetEnabled(false);
    picker.avatarGUI = scene.shell;
    picker.avatarCamera = scene.stage.avatarCamera;
    picker.wardrobeGUI = scene.wardrobe;
    picker.popupGUI = scene.shell->PopupGUI;

    // These two have no parent in the interface, as they gather objects that stand in the world.
    picker.collisionTestParent = SceneObject::Create("CollisionTestItems");
    picker.connectionFieldButtonsParent = SceneObject::Create("ConnectionFieldButtons");
    picker.beltItemTemplate = Template(BuildTile);
    picker.itemLoadingIndicatorTemplate = Template(BuildLoadingTile);
    // Captures the camera itself and not the scene, which is a reference and may be gone when the
    // template is first used.
    picker.connectionFieldButtonTemplate =
        Template([camera = scene.stage.worldspaceViewCamera] { return BuildFieldButton(camera); });
    picker.connectionFieldSpriteOn = Resources::Load<Sprite>("UI/Icons/FieldOn");
    picker.connectionFieldSpriteOff = Resources::Load<Sprite>("UI/Icons/FieldOff");
    // A copy, because the new name and colour would otherwise show on everything that shares the
    // loaded material.
    picker.CollidingItemMaterial =
        std::make_shared<Material>(*Resources::Load<Material>("PhysicalMaterials/ShinyPlastic"));
    picker.CollidingItemMaterial->name = "CollidingItem";
    picker.CollidingItemMaterial->SetMainColor(Color::FromHex(0xFF1F2D));

    BuildCornerButtons(picker);
    BuildDrawers(picker);
    return picker;
}

}  // namespace PLIX::AB
