#pragma once

#include "engine/scene/component.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// Has an object that is not a brick drawn along with the opaque or the transparent bricks.
class RenderingItem : public Component {
public:
    enum class ItemType { Opaque, Transparent };

    ItemType itemType = ItemType::Opaque;
    bool updateChildren = true;

    void UpdateItemType();

private:
    void OnStart() override { UpdateItemType(); }
};

/// Pins its object to `currentLayer`, which starts as the layer that the object has in its first frame.
class RenderingLayerHelper : public Component {
public:
    int originalLayer = -1;
    int currentLayer = -1;

private:
    void OnFrame() override;
};

}  // namespace PLIX::ZoruvARO
