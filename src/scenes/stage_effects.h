#pragma once

namespace PLIX::AB {

/// The effects manager with its particle systems. They are on the interface layer, so they show over the figure and
/// never in a snapshot.
void BuildStageEffects();

}  // namespace PLIX::AB
