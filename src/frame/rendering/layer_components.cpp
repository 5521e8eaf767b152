/*
 * Writes the layer numbers from LayerTable, or a pinned number, onto the objects that own these
 * components.
 */
#include "frame/rendering/layer_components.h"

#include "frame/rendering/rendering_layers.h"
#include "frame/scene/hierarchy.h"

namespace PLIX::ZoruvARO {

void RenderingItem::UpdateItemType() {
    Owner().layer = itemType == ItemType::Transparent ? LayerTable::TRANSPARENT_LAYER : LayerTable::OPAQUE_LAYER;
    if (updateChildren) Utils::SetLayer(Owner(), Owner().layer);
}

void RenderingLayerHelper::OnFrame() {
    // Negative means not yet set, so a `currentLayer` chosen before the first frame is kept.
    if (originalLayer < 0) originalLayer = Owner().layer;
    if (currentLayer < 0) currentLayer = originalLayer;
    Owner().layer = currentLayer;
}

}  // namespace PLIX::ZoruvARO
