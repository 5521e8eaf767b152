#pragma once

#include "content/tool/geometry/surface.h"
#include "content/tool/language/arguments.h"

namespace Content {

enum class ItemType { HairAccessory, HeadAccessory, Head, NeckAccessory, Cape, Torso, Waist, HandAccessory, Legs };

std::string_view NameOf(ItemType type);
ItemType ItemTypeNamed(std::string_view name, const Statement& user);

/// A bone, locator, group or collider. None is turned at rest, so its place is all there is to its pose.
struct RigNode {
    std::string name;
    int parent = -1;
    Vector3 position;  ///< From the ground between the feet.
    float radius = 0;  ///< Of its cloth collider, if it has one.
    float height = 0;  ///< Makes the collider a capsule.
};

/// A box in which a bone moves the vertices, the more the deeper they lie.
struct Zone {
    int bone = 0;
    Bounds box;
};

/// A point from which a bone's hold on the vertices spreads through the body.
struct HeatSource {
    int bone = 0;
    Vector3 position;
    float reach = 0;
};

/// A place for another item.
struct Field {
    ItemType type{};
    int id = 0;
    Vector3 position;  ///< Of its button; for a hand also of the grip. In the space that the role is modelled in.
    Vector3 rotation;  ///< Of what a hand holds.
};

/// What a part is to a figure: its head, chest, arm and so on.
struct Role {
    std::string name;
    ItemType itemType{};
    int idBlock = 0;       ///< The leading two digits of its parts' design ids.
    Vector3 socket;        ///< Where the origin of its parts lies on the figure; the left one of a pair.
    bool local = false;    ///< Its parts are modelled around their origin, not in place on the figure.
    bool pair = false;     ///< Its parts are modelled on the left and mirrored.
    bool carried = false;  ///< The rig holds the meshes of its one part.
    int group = -1;        ///< The node that takes those meshes, or the skinning data.
    std::vector<Zone> zones;
    std::vector<HeatSource> heatSources;
    std::vector<Field> fields;

    bool IsSkinned() const { return !zones.empty() || !heatSources.empty(); }
    /// Exact for zones. For heat it takes the straight distance, where the app takes the way through the body.
    Influence InfluenceAt(const Vector3& position) const;
};

/// A handle for animators. Its turn is shared evenly between its bones.
struct Control {
    std::vector<int> bones;
    float lag = 0;  ///< Seconds by which it trails its keys, which makes it swing past them.
};

struct Figure {
    std::string name;
    std::vector<std::string> skins;  ///< Colour names; the first is the one that items are listed in.
    std::vector<RigNode> nodes;      ///< Parents come before their children; the first is the root.
    std::vector<Role> roles;
    std::map<std::string, Control> controls;
    int neck = 0;              ///< The node that carries capes and neck items.
    int faceParent = 0;        ///< The node at the head's origin that takes the face surfaces.
    Vector3 itemTreeOrigin;    ///< Where the app hangs the item tree below the rig.
    Vector2 sole;              ///< How far heel and toe reach from the ankle.
    bool paintedFace = false;  ///< Its heads carry the neutral face as paint, and each has its own face surface.

    static Figure Read(const Statement& rig, const Scope& scope);

    int NodeNamed(std::string_view nodeName, const Statement& user) const;
    /// -1 when there is none.
    int FindNode(std::string_view nodeName) const;
    /// The role whose parts offer fields of that type; null when the figure cannot wear it.
    const Role* HostOf(ItemType type) const;
    /// The roles that an item of that type must fill, in order.
    std::vector<const Role*> RolesOf(ItemType type) const;
};

}  // namespace Content
