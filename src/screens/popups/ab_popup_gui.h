#pragma once

#include "screens/popups/popup_gui_base.h"

namespace PLIX::AB::UI {

/// The builder's popups, with its texts and its sounds.
class ABPopupGUI final : public PopupGUIBase {
public:
    /// A child "Text..." or "...Button..." gets the text at root + panel + "/" + child. A panel whose name ends in
    /// "_Tablet" shares the texts of the one without.
    void LocalizePanels(const std::string& rootLanguagePath) override;

    void FirstActionHandler(bool closesPopup) override;
    void SecondActionHandler(bool closesPopup) override;
    void ThirdActionHandler(Ref<Tracked> someObj) override;

private:
    Routine ShowPopUpPanelRoutine() override;
};

}  // namespace PLIX::AB::UI
