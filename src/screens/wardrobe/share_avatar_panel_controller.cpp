/*
 * Asks the user to confirm or cancel sharing a picture, with a button to change the pose.
 * ShowPanel stores the three callbacks and activates the panel; the buttons are wired once, in
 * OnStart.
 */
#include "screens/wardrobe/share_avatar_panel_controller.h"

#include "builder/zavure_zezorod.h"
#include "engine/core/console.h"

namespace PLIX::AB::UI {

void ShareAvatarPanelController::ShowPanel(Action confirm, Action cancel, ImageAction randomizePose) {
    _confirmCallback = std::move(confirm);
    _cancelCallback = std::move(cancel);
    _randomizePoseCallback = std::move(randomizePose);
    Owner().SetActive(true);
}

void ShareAvatarPanelController::OnStart() {
    // The handler reads the stored callback at the press, so a later ShowPanel needs no new
    // wiring.
    confirmButton->onClick.Add(this, [this] { CloseWith(_confirmCallback); });
    cancelButton->onClick.Add(this, [this] { CloseWith(_cancelCallback); });
    randomizePoseButton->onClick.Add(this, [this] {
        if (_randomizePoseCallback) _randomizePoseCallback(avatarImage);
    });

    const std::pair<Ref<Label>, const char*> labels[] = {
        {randomizePoseText, "Text4"},
        {text2, "Text2"},
        {text3, "Text3"},
        {confirmButton->Owner().GetComponentInChildren<Label>(), "ConfirmButton"},
        {cancelButton->Owner().GetComponentInChildren<Label>(), "CancelButton2"},
    };
    for (const auto& [label, key] : labels) label->text = Localized(std::string("GUI/ShareAvatarPanel/") + key);
}

void ShareAvatarPanelController::CloseWith(Action callback) const {
    // The callback runs while the panel is still active. Without one, the button just closes it.
    if (callback) Shielded("Share panel", callback);
    Owner().SetActive(false);
}

}  // namespace PLIX::AB::UI
