/*
 * Looks objects up by name pattern and works out where they show. FindOnScreen joins the two, and
 * counts a list's items as found wherever the list is scrolled to, so a caller that needs the item
 * itself in view calls ScrollIntoView next.
 */
#include "host/desktop/screen_search.h"

#include "engine/graphics/camera.h"
#include "engine/ui/ui.h"
#include "frame/scene/screen_fitting.h"

namespace Desktop {

using namespace Kiro;

namespace {

bool Matches(std::string_view text, std::string_view pattern) {
    const std::size_t star = pattern.find('*');
    if (star == pattern.npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    // Tries each length for the star, from nothing to all that is left, so "*Login*" matches
    // "Login" as well as "LoginButton".
    for (std::size_t rest = star; rest <= text.size(); ++rest) {
        if (Matches(text.substr(rest), pattern.substr(star + 1))) return true;
    }
    return false;
}

/// The list whose content it is part of.
Ref<ScrollView> ListOf(const SceneObject& object) {
    // A part of the scroll view outside its content, or the content itself, is in no list.
    const auto list = object.GetComponentInParent<ScrollView>();
    const Ref<Transform> parent = object.GetTransform().Parent();
    return list && list->content && parent && parent->IsChildOf(*list->content) ? list : nullptr;
}

}  // namespace

bool IsCalled(const SceneObject& object, std::string_view pattern) {
    if (pattern.find('/') == pattern.npos) return Matches(object.name, pattern);
    // The added slashes make the match begin at a whole name: "Panel/Button" fits
    // "Main/Panel/Button" but not "BigPanel/Button".
    return Matches("/" + object.Path(), "*/" + std::string(pattern));
}

std::optional<Rect> PlaceOnScreen(const SceneObject& object) {
    if (!object.IsActive()) return {};
    if (const RectTransform* rect = RectTransform::From(object.GetTransform()))
        return EventSystem::VisibleRectOf(*rect);

    // Anything else shows through the first of its meshes that the main camera has in view.
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    for (const auto& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled() || !renderer->SharedMesh() || renderer.As<Canvas>()) continue;
        const Rect shown =
            PLIX::BoundsUtils::GetScreenBounds(*camera, renderer->WorldBounds()).Intersection(camera->GetPixelRect());
        // Less than a pixel either way counts as unseen.
        if (shown.width >= 1 && shown.height >= 1) return shown;
    }
    return {};
}

Ref<SceneObject> FindOnScreen(std::string_view pattern) {
    for (const auto& transform : FindComponents<Transform>()) {
        SceneObject& object = transform->Owner();
        if (!IsCalled(object, pattern)) continue;
        const auto list = ListOf(object);
        // For a list's item, the frame around the content is tested in its place.
        if (PlaceOnScreen(list ? list->content->Parent()->Owner() : object)) return object;
    }
    return {};
}

void ScrollIntoView(const SceneObject& object) {
    const RectTransform* rect = RectTransform::From(object.GetTransform());
    if (const auto list = ListOf(object); list && rect) list->ScrollIntoView(*rect);
}

}  // namespace Desktop
