#pragma once

// The application's libraries. Each speaks the vocabulary of the engine and of the libraries below it.

namespace Kiro {}

/// The frame: logging, the application base and the utilities.
namespace PLIX {
using namespace Kiro;

/// Assets, brick models and rendering.
namespace ZoruvARO {}

/// The catalogue, outfits and figures.
namespace ZadaviVIZ {
using namespace ZoruvARO;
}

/// The builder itself, its screens (UI) and AR.
namespace AB {
using namespace ZadaviVIZ;
}

}  // namespace PLIX
