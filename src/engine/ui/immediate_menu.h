#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace Kiro {

/// A column of buttons for developer screens, described anew in every frame and drawn over everything else.
class ImmediateMenu : public Component {
protected:
    struct Menu {
        Rect area;  ///< In pixels from the top left. The buttons share its height.
        int fontSize = 20;

        /// Adds a button. True once after it has been clicked.
        bool Button(std::string text);

    private:
        friend class ImmediateMenu;

        std::vector<std::string> _buttons;
        std::optional<std::size_t> _clicked;
    };

    virtual void OnMenu(Menu& menu) = 0;

    void OnDisable() override;

private:
    void OnFrame() override;
    void Show(const Menu& menu);

    Ref<RectTransform> _canvas;
    std::optional<std::size_t> _clicked;
};

}  // namespace Kiro
