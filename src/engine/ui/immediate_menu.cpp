/*
 * Turns the list of buttons that OnMenu describes into real objects on a canvas. Each frame hands
 * over the last click, gathers the buttons anew, and lets Show adapt the rows it already has. A
 * row's index is what ties a click to its button.
 */
#include "engine/ui/immediate_menu.h"

#include "engine/ui/ui.h"

namespace Kiro {

namespace {
constexpr int MenuOrder = 30000;
constexpr Color ButtonColor = Color::FromHex(0x4A4648);
}  // namespace

bool ImmediateMenu::Menu::Button(std::string text) {
    _buttons.push_back(std::move(text));
    return _clicked == _buttons.size() - 1;
}

void ImmediateMenu::OnFrame() {
    Menu menu;
    menu._clicked = std::exchange(_clicked, std::nullopt);
    OnMenu(menu);
    // OnMenu may have disabled this component. Showing it then would bring back the canvas that
    // OnDisable has destroyed.
    if (IsActiveAndEnabled()) Show(menu);
}

void ImmediateMenu::OnDisable() {
    if (_canvas) Destroy(std::exchange(_canvas, {})->Owner());
}

void ImmediateMenu::Show(const Menu& menu) {
    if (!_canvas) {
        _canvas = RectTransform::Create("ImmediateMenu");
        _canvas->Owner().AddComponent<Canvas>()->sortingOrder = MenuOrder;
    }
    const int count = int(menu._buttons.size());
    while (_canvas->ChildCount() > count) DestroyNow(_canvas->Child(count)->Owner());
    // Rows come and go only at the end, so the index that each handler captures stays right.
    for (int i = _canvas->ChildCount(); i < count; ++i) {
        SceneObject& row = RectTransform::Create({}, _canvas)->Owner();
        const auto face = row.AddComponent<UiImage>();
        face->color = ButtonColor;
        face->shape.cornerRadius = 12;
        row.AddComponent<Label>();
        row.AddComponent<Button>()->onClick.Add(this, [this, i] { _clicked = i; });
    }

    constexpr float gap = 8;
    for (int i = 0; i < count; ++i) {
        // A height of 192 with four buttons gives a pitch of 50: rows of 42 with gaps of 8.
        const float pitch = (menu.area.height + gap) / float(count);
        RectTransform& row = RectTransform::Of(*_canvas->Child(i));
        row.Place(Anchor::TopLeft, {menu.area.x, -menu.area.y - pitch * float(i)}, {menu.area.width, pitch - gap});
        const auto label = row.Owner().GetComponent<Label>();
        row.Owner().name = label->text = menu._buttons[i];
        label->fontSize = float(menu.fontSize);
    }
}

}  // namespace Kiro
