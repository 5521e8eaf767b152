#pragma once

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "support/engine_test.h"

namespace Testing {

/// An overlay canvas whose units are the pixels of a 400 x 300 screen, and a finger to use on it.
class InterfaceTest : public EngineTest {
protected:
    InterfaceTest();

    /// A rectangle by its lower left corner, on the canvas unless it has a parent.
    Kiro::Ref<Kiro::RectTransform> Box(const Kiro::Rect& place, Kiro::Ref<Kiro::Transform> parent = {}) const {
        const auto box = Kiro::RectTransform::Create("Box", parent ? parent : Kiro::Ref<Kiro::Transform>(root));
        return box->Place(Kiro::Anchor::BottomLeft, place.Min(), place.Size());
    }

    /// A T on a new box that has an image.
    template <class T = Kiro::UiImage>
    Kiro::Ref<T> Add(const Kiro::Rect& place, Kiro::Ref<Kiro::Transform> parent = {}) const {
        Kiro::SceneObject& object = Box(place, parent)->Owner();
        object.AddComponent<Kiro::UiImage>();
        return object.GetOrAddComponent<T>();
    }

    void Touch(Kiro::TouchPhase phase, Kiro::Vector2 position) {
        Kiro::Input::Queue(Kiro::TouchEvent{phase, position});
        do Step();
        while (Kiro::Input::HasQueuedEvents());
    }

    void Drag(Kiro::Vector2 from, Kiro::Vector2 to, int frames = 5) {
        Touch(Kiro::TouchPhase::Began, from);
        for (int i = 1; i <= frames; ++i)
            Touch(Kiro::TouchPhase::Moved, Kiro::Lerp(from, to, float(i) / float(frames)));
        Touch(Kiro::TouchPhase::Ended, to);
    }

    void Tap(Kiro::Vector2 position) { Drag(position, position, 0); }

    Kiro::Ref<Kiro::RectTransform> root;
    Kiro::Ref<Kiro::Canvas> canvas;
};

inline InterfaceTest::InterfaceTest() : root(Kiro::RectTransform::Create("Canvas")) {
    Kiro::Screen().width = 400;
    Kiro::Screen().height = 300;
    canvas = root->Owner().AddComponent<Kiro::Canvas>();
}

}  // namespace Testing
