#pragma once

#include "engine/ui/immediate_menu.h"
#include "frame/namespaces.h"

namespace PLIX::AB {

/// The developers' launcher: a button for the builder, and one for each of the product's other tools.
class TesterStarter final : public ImmediateMenu {
    void OnMenu(Menu& menu) override;
};

}  // namespace PLIX::AB
