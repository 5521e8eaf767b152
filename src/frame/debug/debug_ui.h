#pragma once

#include "engine/logging/logging.h"
#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/label.h"
#include "frame/namespaces.h"

namespace PLIX {

/// An on-screen log for developers. Hand it to Logging::SetConsoleController to have the loggers write to it.
class DebugUI : public Component, public IConsoleController {
public:
    /// For whoever sets up a console to fill in.
    static inline Ref<DebugUI> Instance;

    /// Read-outs and buttons that a developer's scene may drive.
    Ref<Label> currentChronoStep, fpsCounter, graphicsTier, currentStep, memoryCounter, vertexCounter, trisCounter,
        completionCounter, transparencyLabel;
    Ref<Button> toggleLogs, clearLogs;

    Ref<ScrollView> scrollRect;
    Template lineTemplate;  ///< Its root has a Label, like that of `permaPanelLabel`.
    int textCapacity = 150;

    float updateInterval = 0.25f;
    float accum = 0;  ///< The sum of the frame rates of `frames` frames.
    int frames = 0;

    Ref<SceneObject> permanentPanel;
    Template permaPanelLabel;
    std::vector<Ref<Label>> permaPanelItems;

    /// Adds a line, in place of the oldest when the console is full, and scrolls to it. Only while enabled.
    void Log(const std::string& message, LogLevel level);
    void ClearLogs();
    /// Replaces the text of an entry; any other index adds one.
    void SetPermaPanelItem(const std::string& text, int index);

    void AddMessage(LogLevel level, const std::string& message, const std::string&, double) override {
        Log(message, level);
    }
    void SetConsoleActive(bool) override {}
    void SetFontSize(int) override {}
    void SetIconEnable(bool) override {}
    void SetLogLevelFilter(LogLevel) override {}

private:
    void OnWake() override;
    void OnFrame() override;

    Ref<Transform> _textParentTransform;
};

}  // namespace PLIX
