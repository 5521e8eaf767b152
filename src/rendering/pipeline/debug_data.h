#pragma once

#include <string>
#include <vector>

#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// The pipeline presets that this device can run, for tools to step through.
class DebugData {
public:
    enum class Pipelines { oldMode, depthPeeling, newMode, test1, test2, test3, test4, test5, test6 };

    struct Mode {
        std::string name;
        Pipelines pipeline;
        int layers;
        float size;
    };

    static DebugData& Instance();

    /// Lists the modes anew, and selects the best.
    void Init();
    void Next() { _currentMode = (_currentMode + 1) % _modeList.size(); }
    const Mode& GetMode() const { return _modeList[_currentMode]; }

private:
    DebugData() { Init(); }

    std::vector<Mode> _modeList;
    std::size_t _currentMode = 0;
};

}  // namespace PLIX::ZoruvARO
