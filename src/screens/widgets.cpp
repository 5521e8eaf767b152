/*
 * Small components that animate or fit one image each, most of them driven by the engine's frame
 * callbacks. They look up their targets on waking, and share no state with one another.
 */
#include "screens/widgets.h"

#include <cmath>

#include "builder/zavure_zezorod.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/graphics/material.h"
#include "engine/ui/ui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

void BrickLoaderFramePlayer::OnWake() {
    _rend = Owner().GetComponent<MeshRenderer>();
    // Looked up only without a mesh renderer, so just one of the two is ever drawn on.
    if (!_rend) _image = Owner().GetComponent<RawImage>();
}

void BrickLoaderFramePlayer::OnEnable() {
    if (loaderFrames.size() > 1) _animation = Start(AnimationRoutine(Random::Range(0, int(loaderFrames.size()) - 1)));
}

Routine BrickLoaderFramePlayer::AnimationRoutine(int index) {
    const float frameTime = 1 / float(targetFps);
    for (float accumulated = 0;;) {
        if (index + 1 >= int(loaderFrames.size())) {
            index = 0;
            accumulated = 0;
        } else if (accumulated >= frameTime) {
            ++index;
            // The surplus is carried over to keep the average rate. At 12 pages a second one is
            // due after about 0.083 s, so 0.1 s leaves some 0.017 s for the next.
            accumulated -= frameTime;
        }
        if (_rend) _rend->OwnMaterial()->SetMainTexture(loaderFrames[index]);
        if (_image) _image->texture = loaderFrames[index];
        accumulated += Time::Delta();
        co_await NextFrame();
    }
}

void LoadingSpinner::OnFrame() {
    // Swings between 0.2 and 1 times the full speed, so 108 to 540 degrees a second by default.
    // The clamp holds the top for a while.
    const float speed = Clamp01(float(std::abs(std::sin(Time::Now() * 3.65))) + 0.2f) * degreesPerSec;
    GetTransform().Rotate({0, 0, speed * Time::Delta()});
}

void MainBackgroundSprite::OnStart() {
    image->sprite = Sprite::Of(mainTexture);
    if (!image->sprite) return;
    image->sprite->pivot = {0, 0};
    // With a screen scale of 0.5, a reference of 100 becomes 200 pixels per unit.
    image->sprite->pixelsPerUnit =
        float(referencePPU) / Owner().GetComponentInParent<ZavureZezorodGUI>()->ScreenScale().x;
}

void StartupProgressBar::OnWake() { _image = Owner().GetComponent<UiImage>(); }

void StartupProgressBar::OnLateFrame() {
    if (ZavureZezorod::Instance) _image->fillAmount = ZavureZezorod::Instance->GetStartupEntitiesProgress();
}

void FlashRedOutfitActiveToggle::OnWake() { _toggleImage = Owner().GetComponent<UiImage>(); }

void FlashRedOutfitActiveToggle::OnFrame() {
    // Green and blue fall from 1 at each whole second to 0.5 halfway and rise again; at 2.25 s
    // they are 0.75.
    _toggleImage->color.g = _toggleImage->color.b = 0.5f + float(std::abs(std::fmod(Time::Now(), 1) - 0.5));
}

void FlashRedOutfitActiveToggle::OnDestroy() {
    if (_toggleImage) _toggleImage->color = Color::White;
}

}  // namespace PLIX::AB::UI
