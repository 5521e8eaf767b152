/*
 * Gives the popups their localized texts and their sounds, and leaves panels, callbacks and
 * sliding to the base class.
 */
#include "screens/popups/ab_popup_gui.h"

#include "builder/stage/avatar_audio.h"
#include "builder/zavure_zezorod.h"
#include "engine/ui/label.h"
#include "frame/utils/text.h"

namespace PLIX::AB::UI {

void ABPopupGUI::LocalizePanels(const std::string& rootLanguagePath) {
    constexpr std::string_view tabletSuffix = "_tablet";
    for (const auto& panel : AllPopupPanels) {
        // The suffix is compared in lower case but cut from the original name, so "Loss_Tablet"
        // looks up "Loss/" plus the child's name. No slash is put before the panel, so
        // rootLanguagePath has to end in one.
        std::string name = panel->name;
        if (Utils::ToLower(name).ends_with(tabletSuffix)) name.resize(name.size() - tabletSuffix.size());
        for (const auto& child : panel->GetTransform().Children()) {
            if (!child->Name().starts_with("Text") && !Utils::Contains(child->Name(), "Button")) continue;
            if (const auto label = child->Owner().GetComponentInChildren<Label>(Search::IncludeInactive)) {
                label->text = Localized(rootLanguagePath + name + "/" + child->Name());
            }
        }
    }
}

Routine ABPopupGUI::ShowPopUpPanelRoutine() {
    // The base starts this routine only for a popup that really opens, so a refused one stays
    // silent.
    PlaySound(AvatarAudio::DONE_EDITING_SOUND);
    co_await PopupGUIBase::ShowPopUpPanelRoutine();
}

void ABPopupGUI::FirstActionHandler(bool closesPopup) {
    PlaySound(AvatarAudio::CLICK_SOUND);
    PopupGUIBase::FirstActionHandler(closesPopup);
}

void ABPopupGUI::SecondActionHandler(bool closesPopup) {
    PlaySound(AvatarAudio::CLICK_SOUND);
    PopupGUIBase::SecondActionHandler(closesPopup);
}

void ABPopupGUI::ThirdActionHandler(Ref<Tracked> someObj) {
    // The click is heard even if the popup has no third action.
    PlaySound(AvatarAudio::CLICK_SOUND);
    PopupGUIBase::ThirdActionHandler(someObj);
}

}  // namespace PLIX::AB::UI
