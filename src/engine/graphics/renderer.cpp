/*
 * Manages the material slots of a renderer and joins its mesh with its transform for drawing.
 * Enabling and disabling add it to and remove it from the active set of renderers.
 */
#include "engine/graphics/renderer.h"

#include <algorithm>

#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

// The copy shares the original's materials, so none of them is its own.
Renderer::Renderer(const Renderer& original)
    : Component(original), sharedMaterials(original.sharedMaterials), sortingOrder(original.sortingOrder) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::OwnMaterial() {
    if (!sharedMaterials.empty()) MakeOwn(sharedMaterials.front());
    return SharedMaterial();
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    for (auto& slot : sharedMaterials) MakeOwn(slot);
    return sharedMaterials;
}

// A slot that already holds one of this renderer's copies is left alone, so repeated calls return
// the same material. Two slots that share one material get a copy each.
void Renderer::MakeOwn(std::shared_ptr<Material>& slot) {
    if (!slot || std::ranges::any_of(_ownMaterials, [&](const auto& own) { return own.lock() == slot; })) return;
    slot = std::make_shared<Material>(*slot);
    slot->name += " (Instance)";
    // The list holds weak pointers, so a copy that was replaced in its slot can die; dropping dead
    // entries here keeps the list from growing.
    std::erase_if(_ownMaterials, [](const auto& own) { return own.expired(); });
    _ownMaterials.push_back(slot);
}

Renderer::Geometry Renderer::CurrentGeometry() const {
    return {.mesh = SharedMesh().get(), .localToWorld = GetTransform().LocalToWorld()};
}

Bounds Renderer::WorldBounds() const {
    const Geometry geometry = CurrentGeometry();
    // The box is transformed as a whole, with the deformation's bounds in place of the mesh's when
    // there is one.
    return geometry.LocalBounds().Transformed(geometry.localToWorld);
}

void Renderer::OnEnable() { ActiveSet<Renderer>::Add(this); }

void Renderer::OnDisable() { ActiveSet<Renderer>::Remove(this); }

std::shared_ptr<Mesh> MeshRenderer::SharedMesh() const {
    const auto filter = Owner().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh : nullptr;
}

}  // namespace Kiro
