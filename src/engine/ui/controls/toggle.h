#pragma once

#include "engine/ui/controls/button.h"

namespace Kiro {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    /// Without it, the toggle that is on cannot be switched off but by switching on another.
    bool allowSwitchOff = false;

    /// Empty when all are off.
    Ref<Toggle> ActiveToggle() const;

private:
    friend class Toggle;

    Ref<Toggle> _chosen;
};

enum class Notify { No, Yes };

class Toggle : public Control, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Switching on switches the group's other toggle off first. Notify::No keeps both silent.
    void SetIsOn(bool on, Notify notify = Notify::Yes);

    Ref<ToggleGroup> Group() const { return _group; }
    void SetGroup(Ref<ToggleGroup> group);
    /// Objects that are active only while the toggle is on, or only while it is off. Either may be empty.
    void SetMarks(Ref<SceneObject> whileOn, Ref<SceneObject> whileOff = {});

    void OnPointerClick(const PointerEvent& event) override;

private:
    void Become(bool on, Notify notify);
    void ShowMarks();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<SceneObject> _whileOn;
    Ref<SceneObject> _whileOff;
};

}  // namespace Kiro
