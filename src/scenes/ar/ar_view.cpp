/*
 * Assembles the object tree of one AR session and hands its parts to the controller on the root.
 * BuildARView makes the settings first, because the feature points take their material from them,
 * then the camera rig, the placement holders and the canvas. The spawn holder carries two separate
 * branches: the animated holder, whose height the animator's states drive, and the turn indicator,
 * which therefore does not bob with the figure. The indicator is parented to the spawn holder, so
 * that one has to exist before BuildTurnIndicator runs.
 */
#include "ar/ar_sharing_controller.h"
#include "ar/ar_sharing_data.h"
#include "avatar/figure/rig_components.h"
#include "engine/animation/animator.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "scenes/ar/ar_screens.h"

namespace PLIX::AB {

using namespace AR;

namespace {

// Makes new settings and new materials on each call, so a change to one session's materials does
// not reach another's.
std::shared_ptr<ARSharingData> MakeSettings() {
    const auto icon = [](const std::string& name) { return Resources::Load<Sprite>("UI/Icons/" + name); };
    auto data = std::make_shared<ARSharingData>();
    data->actionSpawnAvatar.offsetUp = 0.3f;
    // At its first size, a figure with a tall hat then fits between the middle of the photo and its top.
    data->actionSpawnAvatar.figureScale = 0.6f;
    data->actionSpawnAvatar.shadowMaterial = Material::Create("AR/Shadow");
    data->dotsRadiusFactor = 1.3f;
    data->outOfFrame = Color::FromHex(0xFF4B50);
    data->psCloudMaterial = Material::Create("AR/FeaturePoints");
    data->spriteBricklingBig = icon("Brickling");
    data->spriteBricklingSmall = icon("BricklingSmall");
    data->spritePuppetBig = icon("Puppet");
    data->spritePuppetSmall = icon("PuppetSmall");
    return data;
}

/// The figure bobs over the surface while it is being placed, and then drops onto it.
std::shared_ptr<AnimatorController> HolderAnimation() {
    // The curves meet at this height, with time running from 0 to 1 over a state: Rising ends at
    // 0.3 * 1 * (2 - 1) = 0.3, Hovering starts at 0.3 + 0.1 * sin 0 = 0.3, and Dropping falls from
    // 0.3 to 0. Changing one formula alone would make the figure jump between states.
    constexpr float hover = 0.3f;
    const auto state = [](std::string name, float seconds, bool loops, float (*height)(float)) {
        const auto drive = [height](SceneObject& object, float time) {
            Transform& holder = object.GetTransform();
            // Read before the position is overwritten, because the landing is the step from above
            // zero to zero. PlaceOnGround is thus called once per drop, whether Dropping's last
            // frame or Standing's first one reaches the ground, and not again while the figure
            // stands.
            const bool wasUp = holder.LocalPosition().y > 0;
            // The height grows with the holder's scale: at a scale of 0.5 the figure hovers at
            // 0.15. Sideways offsets are reset to zero as well.
            holder.SetLocalPosition(Axis::Up * height(time) * holder.LocalScale().y);
            if (wasUp && height(time) <= 0) object.GetComponent<ARAnimatedController>()->PlaceOnGround();
        };
        return AnimatorController::State{{.name = std::move(name), .length = seconds}, loops, {}, drive};
    };
    // One flag drives the cycle. Setting it leads from Standing through Rising to Hovering,
    // clearing it from Hovering through Dropping back to Standing. A flag cleared during Rising
    // takes effect once Hovering is reached, as Rising has no other way out.
    const std::string on = ARAnimatedController::onAnimID;
    return std::make_shared<AnimatorController>(AnimatorController{
        {state("Standing", 1, false, [](float) { return 0.0f; }),
         state("Rising", 0.25f, false, [](float time) { return hover * time * (2 - time); }),
         state("Hovering", 2, true, [](float time) { return hover + 0.1f * std::sin(2 * Pi * time); }),
         state("Dropping", 0.2f, false, [](float time) { return hover * (1 - time * time); })},
        {{"Standing", "Rising", on, true},
         {"Rising", "Hovering"},
         {"Hovering", "Dropping", on, false},
         {"Dropping", "Standing"}}});
}

// Needs the spawn holder to be set. Position, spin and tilt sit on three nested objects, because
// the spin overwrites all of its object's angles each frame and would undo a tilt kept there.
void BuildTurnIndicator(ARSharingController& view) {
    view.rotatingArrows = SceneObject::Create("Rotate_Indicator_Animated_Holder", view.spawnHolder)->GetTransform();
    // The indicator leaves by rising three of these units.
    const auto spinner = SceneObject::Create("Spinner", view.rotatingArrows);
    spinner->GetTransform().SetLocalScale(Vector3(0.1f));
    const auto turn = [](SceneObject& object, float time) {
        object.GetTransform().SetLocalEulerAngles({0, 360 * time, 0});
    };
    spinner->AddComponent<Animator>(
        std::make_shared<AnimatorController>(AnimatorController{{{{.name = "Turn", .length = 8}, true, {}, turn}}}));

    const auto sprite = SceneObject::Create("RotateIndicator", spinner->GetTransform());
    // Lays the upright quad flat on the surface. Its size of 5 under the spinner's 0.1 makes it
    // 0.5 wide in the spawn holder's units.
    sprite->GetTransform().SetLocalEulerAngles({90, 0, 0});
    sprite->GetTransform().SetLocalScale(Vector3(5));
    sprite->AddComponent<MeshFilter>(Primitives::Quad());
    const auto material = Material::Create("Unlit/Transparent");
    material->SetMainTexture(Resources::Load<Texture>("Effects/TurnIndicator"));
    // Fully transparent at first, so the arrows stay unseen until the alpha of this material is
    // raised.
    material->SetMainColor(Color::White.WithAlpha(0));
    view.imageSpinSpriteRenderer = sprite->AddComponent<MeshRenderer>();
    view.imageSpinSpriteRenderer->SetSharedMaterial(material);
}

}  // namespace

Ref<SceneObject> BuildARView() {
    const auto root = SceneObject::Create("ARView");
    ARSharingController& view = *root->AddComponent<ARSharingController>();
    view.arSharingData = MakeSettings();

    view.arCameraRig = ArOrigin::Create("AR Session Origin", root->GetTransform());
    SceneObject& rig = view.arCameraRig->Owner();
    view.arCameraRig->camera->depth = 5;
    // An object on a layer missing from this mask is not drawn by the AR camera, so whatever is
    // put into the session has to use one of these.
    view.arCameraRig->camera->cullingMask =
        LayerTable::DEFAULT_LAYER.Bit() | LayerTable::DEFAULT_TRANSPARENT_LAYER.Bit() | LayerTable::OPAQUE_LAYER.Bit() |
        LayerTable::TRANSPARENT_LAYER.Bit() | Layers::MaskOf(Layers::Interface);
    // The builder's pipeline, which would smooth the figure's edges, is off meanwhile.
    view.arCameraRig->camera->Owner().AddComponent<OutputTransparency>()->mat = Material::Create("Hidden/BlitRect");
    // These components are looked up on the rig's object, not added, so ArOrigin::Create has to
    // have put them there.
    view.anchorService = rig.GetComponent<ArAnchorService>();
    view.arPlaneRaycaster = rig.GetComponent<ArRaycaster>();
    view.arFeaturePoints = rig.GetComponent<ArFeaturePoints>();
    view.arFeaturePoints->SetSharedMaterial(view.arSharingData->psCloudMaterial);
    SceneObject::Create("GroundMask", rig.GetTransform())
        ->AddComponent<ArPlaneRenderer>()
        ->SetSharedMaterial(Material::Create("AR/GroundMask"));

    // A sibling of the rig, not its child, so the figure keeps its place when the rig moves.
    Transform& placement = SceneObject::Create("Placement", root->GetTransform())->GetTransform();
    view.spawnHolder = SceneObject::Create("SpawnHolder", placement)->GetTransform();
    const auto holder = SceneObject::Create("AnimatedHolder", view.spawnHolder);
    // A figure faces -z in its slot, and the spawn holder turns its +z to the camera.
    holder->GetTransform().SetLocalEulerAngles({0, 180, 0});
    view.animatedHolder = holder->AddComponent<ARAnimatedController>();
    view.animatedHolder->animator = holder->AddComponent<Animator>(HolderAnimation());
    BuildTurnIndicator(view);

    BuildARCanvas(root->GetTransform());
    return root;
}

}  // namespace PLIX::AB
