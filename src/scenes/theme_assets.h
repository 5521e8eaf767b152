#pragma once

namespace PLIX::AB {

/// Offers the table of themes as a resource.
void RegisterThemes();

}  // namespace PLIX::AB
