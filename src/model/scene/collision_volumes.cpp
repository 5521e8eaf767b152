// A part's simplified solid, from the meta text of its bundle. The text is in the model's frame.

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"
#include "frame/utils/numbers.h"
#include "model/scene/scene_part_geometry.h"

namespace PLIX::ZoruvARO {
namespace {

// Multiplying by this flips x, which takes a point from the model's frame to the scene's: (1, 2,
// 3) becomes (-1, 2, 3).
constexpr Vector3 Mirror{-1, 1, 1};

float Number(pugi::xml_node shape, const char* name) { return Utils::ParseFloat(shape.attribute(name).value()); }

Vector3 Triple(pugi::xml_node shape, const char* x, const char* y, const char* z) {
    return {Number(shape, x), Number(shape, y), Number(shape, z)};
}

Vector3 TurnAxis(pugi::xml_node shape) { return Triple(shape, "ax", "ay", "az"); }

// The position is local to the parent, so the volumes follow the part wherever it is moved.
Transform& AddVolume(Transform& parent, const char* name, int number, pugi::xml_node shape) {
    Transform& volume = SceneObject::Create(name + std::to_string(number), parent)->GetTransform();
    volume.SetLocalPosition(Triple(shape, "tx", "ty", "tz") * Mirror);
    return volume;
}

void MakeBox(Transform& volume, pugi::xml_node box) {
    volume.Owner().AddComponent<BoxCollider>();
    // The attributes are half sizes, measured from the centre to a face: an sX of 0.4 gives a
    // scale of 0.8.
    volume.SetLocalScale(2.0f * Triple(box, "sX", "sY", "sZ"));
    // The mirror image of the turn, and a half turn more, which a box does not notice.
    const Vector3 angles = ToEuler(AngleAxis(Number(box, "angle"), TurnAxis(box)));
    // A turn of 30 degrees about y becomes -210, which equals 150: the mirrored -30 plus the half
    // turn. The signs of x and z are chosen to go with that half turn, so the three terms can only
    // be changed together.
    volume.SetLocalEulerAngles({-angles.x, -180 - angles.y, angles.z});
}

void MakeSphere(Transform& volume, pugi::xml_node sphere) {
    volume.Owner().AddComponent<SphereCollider>();
    volume.SetLocalScale(Vector3(2 * Number(sphere, "radius")));
}

/// A square ring of four walls, open at the corners.
void MakeTube(Transform& volume, pugi::xml_node tube) {
    volume.SetLocalRotation(AngleAxis(Number(tube, "angle"), TurnAxis(tube) * Mirror));
    // With an inner radius of 3 and an outer one of 4, the walls are 1 thick and their centres lie
    // at 3.5 and -3.5 on each axis. Each is 6 wide, which just spans the opening and leaves the
    // corners free.
    const float inner = Number(tube, "innerRadius");
    const float thickness = Number(tube, "outerRadius") - inner;
    for (const int axis : {0, 1}) {
        for (const float side : {1.0f, -1.0f}) {
            BoxCollider& wall = *volume.Owner().AddComponent<BoxCollider>();
            wall.center[axis] = side * (inner + thickness / 2);
            wall.size = 2.0f * Vector3(inner, inner, Number(tube, "length"));
            // Has to follow the assignment of the whole size, which would otherwise overwrite the
            // thickness.
            wall.size[axis] = thickness;
        }
    }
}

}  // namespace

// A part without meta text gets no CollisionPart object at all. With text the object is made even
// if no shape follows, because a missing node in pugixml simply has no children to loop over.
void ScenePartGeometry::CreateCollisionVolumes(Transform& target, std::string_view metaXml) {
    if (metaXml.empty()) {
        PLIXLogger::LogInfo(ZoruvAROLogCategories::Model, "Meta XML not found for part ID '{0}'", target.Name());
        return;
    }
    Transform& parent = SceneObject::Create("CollisionPart", target)->GetTransform();
    // Volumes are numbered by their place among all the nodes, comments included.
    const auto document = OtherExtensions::GetXmlDocument(metaXml, pugi::parse_default | pugi::parse_comments);
    const pugi::xml_node primitive = document.child("PLIXPrimitive");

    for (int number = 0; const pugi::xml_node shape : primitive.child("Collision").children()) {
        const std::string_view kind = shape.name();
        if (kind == "Box") MakeBox(AddVolume(parent, "BoxCollider", number, shape), shape);
        if (kind == "Sphere") MakeSphere(AddVolume(parent, "SphereCollider", number, shape), shape);
        // Counts nodes of other kinds too. A comment followed by a box gives the box the name
        // BoxCollider1, so parsing without comments would rename the volumes.
        ++number;
    }
    // Tubes have a count of their own, which takes in nothing but Tube nodes.
    for (int number = 0; const pugi::xml_node tube : primitive.child("CollisionAdd").children("Tube")) {
        MakeTube(AddVolume(parent, "BoolTubeCollider_", number++, tube), tube);
    }
}

}  // namespace PLIX::ZoruvARO
