/*
 * Builds the list of pipeline presets on first use and at each Init, and selects the last entry,
 * so the list must run from the plainest mode to the best.
 */
#include "rendering/pipeline/debug_data.h"

#include "engine/graphics/context.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

DebugData& DebugData::Instance() {
    static DebugData instance;
    return instance;
}

void DebugData::Init() {
    const int shaderLevel = Graphics::Facts().shaderLevel;
    PLIXLogger::LogDebug(ZoruvAROLogCategories::Rendering, "{0}", shaderLevel);
    // This mode is added without a test, so the list is never empty and Next can divide by its
    // size.
    _modeList = {{"old 0.5", Pipelines::oldMode, 0, 0.5f}};
    if (shaderLevel >= 30 && PLIXApplication::MemorySize() > 1024) {
        _modeList.push_back({"dp 2 0.5", Pipelines::depthPeeling, 2, 0.5f});
        _modeList.push_back({"dp 4 1", Pipelines::depthPeeling, 4, 1});
    }
    _currentMode = _modeList.size() - 1;
}

}  // namespace PLIX::ZoruvARO
