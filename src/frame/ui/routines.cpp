/*
 * Runs waits, fades, shakes and a network check as coroutines that give way to the engine between
 * steps. The timed ones add up frame times, so their length does not depend on the frame rate.
 * Targets must exist at the start, and are checked again after each wait because they may be
 * destroyed during it.
 */
#include "frame/ui/routines.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/net/web_request.h"

namespace PLIX {

Routine Utils::WaitCO(float seconds) {
    while (seconds > 0) {
        seconds -= Time::Delta();
        co_await NextFrame{};
    }
}

Routine Utils::WaitAndActionCo(float seconds, Action action) {
    co_await WaitCO(seconds);
    if (action) action();
}

Routine Utils::Tween(float duration, std::function<void(float)> step) {
    // The loop tests the share of the previous step, so the step with 1 still runs. A duration of
    // 1 with frames of 0.4 gives 0, 0.4, 0.8 and 1.
    for (float elapsed = 0, t = 0; t < 1; elapsed += Time::Delta()) {
        t = duration > 0 ? Clamp01(elapsed / duration) : 1;
        step(t);
        co_await NextFrame{};
    }
}

Routine Utils::LerpImageAlhpa(Ref<Graphic> image, float startAlpha, float targetAlpha, float time) {
    // Each frame starts from this colour, so a change made elsewhere during the fade is
    // overwritten. A time of zero skips the loop, and with it the division, and sets the target
    // alpha at once.
    const Color color = image->color;
    for (float timer = 0; timer < time; timer += Time::Delta()) {
        image->color = color.WithAlpha(Lerp(startAlpha, targetAlpha, timer / time));
        co_await NextFrame{};
        if (!image) co_return;
    }
    image->color = color.WithAlpha(targetAlpha);
}

Routine Utils::ShakeTransformCo(Ref<Transform> transform, float duration, float speed, float amount) {
    const Vector3 angles = transform->EulerAngles();
    co_await NextFrame{};
    while (transform && duration > 0) {
        duration -= Time::Delta();
        // Every angle is worked out from the first one, so the wobble does not add up. The sine
        // takes radians, so a full swing lasts 2 pi / speed seconds.
        transform->SetEulerAngles(angles + Axis::Forward * float(std::sin(Time::Now() * speed)) * amount);
        co_await NextFrame{};
    }
    if (transform) transform->SetEulerAngles(angles);
}

Routine Utils::NetCheckerCo(std::function<void(bool)> completed) {
    WebRequest probe(Device().connectivityProbeUrl);
    probe.Send();
    // The condition may refer to the probe because the coroutine keeps its locals while it waits.
    co_await Until{[&] { return probe.IsDone(); }};
    if (completed) completed(probe.Succeeded());
}

Routine CanvasGroupExtensions::AnimateAlpha(Ref<CanvasGroup> group, float startValue, float endValue, Curve curve,
                                            float animationTime) {
    for (float elapsed = 0; elapsed < animationTime;) {
        group->alpha = LerpUnclamped(startValue, endValue, curve.Evaluate(elapsed / animationTime));
        elapsed += Time::Delta();
        co_await NextFrame{};
        if (!group) co_return;
    }
    group->alpha = endValue;
}

}  // namespace PLIX
