#pragma once

#include "engine/graphics/camera.h"
#include "frame/rendering/rendering_layers.h"
#include "frame/scene/bounds.h"
#include "model/drafts/brick_draft.h"
#include "model/scene/mesh_measures.h"
#include "model/scene/scene_part.h"

namespace PLIX::ZoruvARO {

enum class SceneBrickVisibility { Visible, Ghosted, Hidden };

/// One brick of a built model, with its parts as children. It is bound once, by Setup or QuickSetup.
class SceneBrick : public Component {
public:
    /// By look: the last brick that has it, and how many do.
    template <class T>
    using Tally = std::map<std::string, std::pair<T, int>>;

    std::shared_ptr<BrickDraft> Draft;
    std::shared_ptr<QORLib::Brick> Brick;
    std::shared_ptr<QORLib::Bag> Bag;
    std::vector<Ref<ScenePart>> Parts;
    RendererList Renderers;
    RendererList TransparentRenderers;  ///< These are in Renderers too.
    std::string SizeIndicator;          ///< The length of a one-part brick, where its bundle gives one.
    bool IsStickerBrick = false;
    bool IsCombined = false;

    /// Builds the parts and takes the pose of the first, or else of the last. With `useDefaultGeometry`, flex and
    /// variant parts are shown as moulded. False when a part is faulty; throws when that leaves no part at all.
    bool Setup(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick, bool useFirstPart,
               bool useDefaultGeometry, bool buildCollisionVolumes);
    /// Binds without building anything.
    bool QuickSetup(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick);
    /// Each object becomes a part, whose geometry is the object's first child.
    void ConstructWithExistingParts(
        const std::vector<std::pair<std::shared_ptr<QORLib::Part>, Ref<SceneObject>>>& parts);

    std::string Id() const { return std::to_string(Brick->Design.Id); }
    bool IsFlexBrick() const;
    /// Only a sticker has one.
    Ref<StickerDieCut> DieCut() const { return _dieCut; }

    SceneBrickVisibility Visibility() const { return _visibility; }
    bool IsVisible() const { return _visibility == SceneBrickVisibility::Visible; }
    bool IsGhosted() const { return _visibility == SceneBrickVisibility::Ghosted; }
    bool IsHidden() const { return _visibility == SceneBrickVisibility::Hidden; }
    /// Moves the renderers to the layers for it. Without `force`, only when it changes.
    void SetVisibility(SceneBrickVisibility visibility, bool force);
    void SetLayers(const RenderingLayer& opaque, const RenderingLayer& transparent);

    /// Swap the materials for copies that mark the brick as selected, and back.
    void ToggleSelectionStencil(bool on);
    void ToggleSelectionMark(bool on, float mark);

    /// Both store the brick's bounds. False when no renderer has any.
    bool CalculateBounds(bool includeSkin);
    void CalculateVerticesBounds();
    const Bounds& GetBrickBounds() const { return _brickBounds; }
    /// The stored bounds move along.
    void TranslateTo(const Vector3& position);

    void ReplaceRenderers(const SceneObject& removedPart, const SceneObject& addedPart);
    /// Takes over all the other brick's parts.
    void AddPartsFromBrick(SceneBrick& other);
    void ToggleDefaultGeometries(bool on);

    static Tally<Ref<SceneBrick>> CountUniqueBricks(std::span<const Ref<SceneBrick>> bricks);
    static Tally<BrickInfo> CountUniqueBricks(std::span<const BrickInfo> bricks);

    /// Around the MeshVertices of the active renderers, each passed through TransformVertex.
    static Bounds GetBounds(std::span<const Ref<SceneBrick>> bricks, Ref<Transform> target, Ref<Camera> camera);
    /// Into the target's space, else the camera's viewport, else the world.
    static Vector3 TransformVertex(const Transform& renderer, Ref<Transform> target, Ref<Camera> camera,
                                   const Vector3& vertex);
    /// Empty without a MeshVertices.
    static std::span<const Vector3> GetVertices(const Renderer& renderer);

private:
    std::string BeginPart(const QORLib::Part& part) const;
    bool CreatePart(const std::shared_ptr<QORLib::Part>& part, bool useDefaultGeometry, bool buildCollisionVolumes);
    void Adopt(Ref<ScenePart> part);
    void LoadDieCut();
    void TakePoseOf(const ScenePart& anchor);
    void Select(bool on, const std::function<std::shared_ptr<Material>(const Material&)>& highlight);

    SceneBrickVisibility _visibility = SceneBrickVisibility::Visible;
    Bounds _brickBounds;
    Ref<StickerDieCut> _dieCut;
    /// What each renderer wore before it was selected.
    std::vector<std::pair<Ref<Renderer>, std::vector<std::shared_ptr<Material>>>> _materialBuffer;
};

namespace SceneBrickFactory {

/// A new brick under `parent`; empty when its Setup fails.
Ref<SceneBrick> CreateBrick(std::shared_ptr<BrickDraft> draft, std::shared_ptr<QORLib::Brick> brick,
                            Ref<Transform> parent, std::string name, std::shared_ptr<QORLib::Bag> bag,
                            bool useFirstPart, bool useDefaultGeometry);

}  // namespace SceneBrickFactory

}  // namespace PLIX::ZoruvARO

namespace PLIX::BoundsUtils {

/// Has each brick measure itself anew, and joins the results.
Bounds GetBounds(std::span<const Ref<ZoruvARO::SceneBrick>> bricks, BoundType type);

}  // namespace PLIX::BoundsUtils
