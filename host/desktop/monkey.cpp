#include "host/desktop/monkey.h"

#include "engine/core/device.h"
#include "engine/ui/ui.h"
#include "host/desktop/builder_probe.h"
#include "host/desktop/screen_search.h"

namespace Desktop {

using namespace Kiro;

namespace {

/// Whether lifting a finger here could close the builder.
bool IsWayOut(Vector2 position) {
    const Ref<Graphic> hit = EventSystem::HitTest(position);
    const Ref<Control> control = hit ? hit->Owner().GetComponentInParent<Control>() : nullptr;
    if (!control) return false;
    const SceneObject& object = control->Owner();
    // Logging in and signing up leave for the host. So does the one popup that can show during the start.
    if (IsCalled(object, "*Login*") || IsCalled(object, "*SignUp*")) return true;
    return IsCalled(object, "DoneButton") ? WouldClose() : StateName() == "START";
}

}  // namespace

Vector2 Monkey::AnyPoint() { return Vector2{Chance(), Chance()} * Screen().Size(); }

Vector2 Monkey::AnyControl() {
    std::vector<Vector2> places;
    for (const auto& control : FindComponents<Control>()) {
        if (const auto place = PlaceOnScreen(control->Owner())) places.push_back(place->Center());
    }
    return places.empty() ? AnyPoint() : places[_random() % places.size()];
}

void Monkey::Act() {
    const float choice = Chance();
    if (choice < 0.08f) {
        if (!WouldClose()) _driver.PressKey("Escape");
    } else {
        const Vector2 from = choice < 0.6f ? AnyControl() : AnyPoint();
        const Vector2 to = choice < 0.8f ? from : AnyPoint();
        _driver.Drag(from, to, from == to ? 0 : 0.3f * Chance(), [&] { return !IsWayOut(to); });
    }
    // Mostly it does not wait for what it has started.
    const float pause = Chance();
    _driver.Wait(pause * pause * pause);
}

}  // namespace Desktop
