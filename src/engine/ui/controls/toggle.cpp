/*
 * Switches toggles and settles which one of a group is on. State changes go through Become, which
 * sets the flag and the marks before it calls handlers, so they see the toggle's new state. The
 * group's _chosen may be stale, as switching off or leaving the group does not clear it, so
 * ActiveToggle checks it.
 */
#include "engine/ui/controls/toggle.h"

namespace Kiro {

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    return _chosen && _chosen->IsOn() && _chosen->Group().Get() == this ? _chosen : nullptr;
}

void Toggle::SetIsOn(bool on, Notify notify) {
    if (on == _isOn || (!on && _group && !_group->allowSwitchOff)) return;
    if (on && _group) {
        const Ref<Toggle> previous = _group->ActiveToggle();
        _group->_chosen = this;
        // Become skips the allowSwitchOff test, which would otherwise keep the previous toggle on.
        if (previous) previous->Become(false, notify);
        // A handler of that one may have chosen yet another, or destroyed this one.
        if (!IsAlive() || (_group && _group->_chosen.Get() != this)) return;
    }
    Become(on, notify);
}

void Toggle::Become(bool on, Notify notify) {
    if (std::exchange(_isOn, on) == on) return;
    ShowMarks();
    if (notify == Notify::Yes) onValueChanged(on);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    // Read before _chosen is replaced, or the toggle to switch off would be lost.
    const Ref<Toggle> previous = group ? group->ActiveToggle() : nullptr;
    _group = group;
    if (!group || !_isOn) return;
    group->_chosen = this;
    if (previous && previous.Get() != this) previous->Become(false, Notify::Yes);
}

void Toggle::SetMarks(Ref<SceneObject> whileOn, Ref<SceneObject> whileOff) {
    _whileOn = whileOn;
    _whileOff = whileOff;
    ShowMarks();
}

void Toggle::ShowMarks() {
    if (_whileOn) _whileOn->SetActive(_isOn);
    if (_whileOff) _whileOff->SetActive(!_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (TakesClick()) SetIsOn(!_isOn);
}

}  // namespace Kiro
