#pragma once

#include <algorithm>
#include <optional>

#include "engine/graphics/mesh.h"
#include "rendering/passes/rendering_instruction.h"

// What a camera can ask a pipeline for. Each feature keeps the settings that its passes have in common; a pass of the
// simple pipeline passes over those that it has no use for.

namespace PLIX::ZoruvARO {

/// Settings of the passes that start a picture.
class BackgroundSettings {
public:
    void SetBackgroundData(std::shared_ptr<Texture> texture, const Color& bkgColor, const Color& overlayColor) {
        _background = {std::move(texture), bkgColor, overlayColor};
    }

protected:
    BackgroundData _background;
};

/// Settings of the passes that draw a line around the selection.
class OutlineSettings {
public:
    void SetOutlineColor(const Color& color) { _outlineColor = color; }
    void SetTexelSize(Vector2 texelSize) { _texelSize = texelSize; }
    /// In texels, and at least 2.
    void SetOutlineThickness(float thickness) { _outlineThickness = std::max(thickness, 2.0f); }

protected:
    void PublishOutline(const RenderTargetPtr& marks) const;

    Color _outlineColor = Color::Clear;
    Vector2 _texelSize;
    float _outlineThickness = 0;
};

/// Settings of the passes whose layers the camera may choose.
class CullingSettings {
public:
    /// Every layer at once (-1) leaves the choice to the pass again.
    void SetCullingMask(LayerMask mask) {
        _cullingMask = mask == Layers::Everything ? std::nullopt : std::optional(mask);
    }

protected:
    std::optional<LayerMask> _cullingMask;
};

// The solid picture.

class IRenderingInstructionOpaque : public virtual IRenderingInstruction,
                                    public BackgroundSettings,
                                    public CullingSettings {
public:
    /// Keeps the colours of the picture before, when there is no background texture.
    void SetClearDepthTexture(bool on) { _clearDepthTexture = on; }
    void SetRenderShadows(bool on) { _renderShadows = on; }
    /// Clears as the camera says, and not to the overlay colour.
    void SetUseCameraData(bool on) { _useCameraData = on; }

protected:
    bool _clearDepthTexture = false;
    bool _renderShadows = false;
    bool _useCameraData = false;
};

/// Without shadows or a selection.
class IRenderingInstructionOpaqueLite : public virtual IRenderingInstruction, public BackgroundSettings {
public:
    /// The colour target that it draws into; null for the destination.
    virtual RenderTargetPtr GetRenderTexture() const = 0;
};

class IRenderingInstructionOpaqueLiteEop : public virtual IRenderingInstructionOpaqueLite {
public:
    void SetClearMode(ClearFlags clearFlags) { _clearFlags = clearFlags; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

protected:
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    std::optional<LayerMask> _cullingMask;
};

class IRenderingInstructionOpaqueLiteEList : public virtual IRenderingInstructionOpaqueLite {};
class IRenderingInstructionOpaqueLiteGen : public virtual IRenderingInstructionOpaqueLite {};

class IRenderingInstructionOpaqueSnapshot : public virtual IRenderingInstructionOpaqueLite {
public:
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    /// The clear bricks, for a pipeline that has no pass of their own for them.
    void SetLowTierExtraLayers(LayerMask lowTierMask) { _cullingMaskLT = lowTierMask; }
    /// A plain background of this colour.
    void SetClearColor(const Color& color) { SetBackgroundData(nullptr, Color::Clear, color); }
    void SetClearFlags(ClearFlags clearFlags) { _clearFlags = clearFlags; }
    /// Zeroes the alpha of the pass's own target.
    virtual void ClearAlpha() = 0;

protected:
    std::optional<LayerMask> _cullingMask;
    std::optional<LayerMask> _cullingMaskLT;
    ClearFlags _clearFlags = ClearFlags::SolidColor;
};

struct SSAOParameters {
    bool IsEnabled = true;
    float Strength = 1.15f;
    float Radius = 0.01f;                    ///< The least reach, as a share of the view's height.
    float Falloff = 0.05f;                   ///< How steeply a neighbour must rise before it counts, as a sine.
    float Area = 0.2f;                       ///< Half the reach, in world units.
    float BlurFactor = 2;                    ///< The blur's step in texels.
    float DepthFalloff = 30;                 ///< How quickly the blur lets go across a step in depth.
    std::shared_ptr<Texture> RandomTexture;  ///< Turns the sampling pattern; it does well without.
    bool UseHalfResolution = true;           ///< Halves the blur's step.
};

class IRenderingInstructionSSAODP : public virtual IRenderingInstruction {
public:
    void SetStrength(float strength) { _parameters.Strength = strength; }
    void SetArea(float area) { _parameters.Area = area; }
    void SetRadius(float radius) { _parameters.Radius = radius; }
    void SetFalloff(float falloff) { _parameters.Falloff = falloff; }
    void SetTexelSize(Vector2 texelSize) { _texelSize = texelSize; }
    void SetNoise(std::shared_ptr<Texture> noise) { _parameters.RandomTexture = std::move(noise); }
    void SetBlurFactor(float factor) { _parameters.BlurFactor = factor; }
    void SetUseHalfResolution(bool on) { _parameters.UseHalfResolution = on; }
    void SetDepthFalloffFactor(float factor) { _parameters.DepthFalloff = factor; }
    /// All of the above, with one pixel of the screen as the texel.
    void Configure(const SSAOParameters& parameters);

protected:
    SSAOParameters _parameters{true, 0, 0, 0, 0, 0, 0, nullptr, false};
    Vector2 _texelSize;
};

// Clear layers.

class IRenderingInstructionTransparent : public virtual IRenderingInstruction, public CullingSettings {
public:
    /// More than the pipeline has targets for counts as that many.
    void SetLayers(int layers) { _layers = layers; }
    /// Also peels what is on DEFAULT_DP_LAYER.
    void SetRenderStandardObjects(bool on) { _renderStandardObjects = on; }
    /// The next Render empties all layers in place of drawing the first.
    void SetClear(bool value) { _clearTargets = value; }
    /// Off, the third layer draws its depth over the first one's once the second has read it, which saves a target;
    /// for a view where no pass after the peeling reads that depth, as the ghosts do.
    void SetKeepFirstLayerDepth(bool on) { _keepFirstLayerDepth = on; }

protected:
    int _layers = 0;
    bool _renderStandardObjects = false;
    bool _clearTargets = false;
    bool _keepFirstLayerDepth = true;
};

class IRenderingInstructionTransparentStep : public virtual IRenderingInstructionTransparent {};
class IRenderingInstructionTransparentEop : public virtual IRenderingInstructionTransparent {};
class IRenderingInstructionTransparentSnapshot : public virtual IRenderingInstructionTransparent {};
class IRenderingInstructionTransparentGhost : public virtual IRenderingInstructionTransparent {};

// Composition.

class IRenderingInstructionBlendAlpha : public virtual IRenderingInstruction {
public:
    /// More than the pipeline has targets for counts as that many.
    void SetLayers(int layers) { _layers = layers; }
    /// The opacity of the clear layers as a whole.
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// Only noted: where a pass draws follows from its class.
    void UsePipelineRT(bool use) { useInternalRT = use; }
    /// Lays the picture over what its target holds, in place of replacing that.
    void SetBlendBackground(bool on) { _blendBackground = on; }
    void SetClearOutput(bool on) { _clearOutput = on; }

protected:
    int _layers = 0;
    float _alpha = 0;
    bool useInternalRT = false;
    bool _blendBackground = true;
    bool _useTransparency = true;
    bool _clearOutput = false;
};

class IRenderingInstructionBlendAlphaEop : public virtual IRenderingInstructionBlendAlpha {
public:
    void SetTransparency(bool on) { _useTransparency = on; }
};

class IRenderingInstructionBlendAlphaGen : public virtual IRenderingInstructionBlendAlpha {};
class IRenderingInstructionBlendAlphaSnapshot : public virtual IRenderingInstructionBlendAlpha {};
class IRenderingInstructionBlendAlphaGhost : public virtual IRenderingInstructionBlendAlpha {};

/// The composition of an editor's view, with an outline.
class IRenderingInstructionBlend : public virtual IRenderingInstruction, public OutlineSettings {
public:
    void SetOutline(bool on) { _hasOutline = on; }
    void SetLayers(int layers) { _layers = layers; }
    /// Leaves the picture in Output, for ghosts to be added.
    void SetGhost(bool on) { _hasGhost = on; }
    /// Keeps the picture in Output as well.
    void CacheOutput(bool on) { _cacheOutput = on; }
    void SetDisableTransparency(bool disable) { _disableTransparency = disable; }

protected:
    bool _hasOutline = false;
    int _layers = 0;
    bool _hasGhost = false;
    bool _cacheOutput = false;
    bool _disableTransparency = false;
};

class IRenderingInstructionCopyViewport : public virtual IRenderingInstruction {
public:
    void SetFlipImage(bool on) { _mustFlipImage = on; }
    void SetCopyMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    /// Null is the pipeline's finished picture.
    void SetSourceTexture(RenderTargetPtr texture) { _sourceTexture = std::move(texture); }
    /// Makes the copy mesh a quad over the whole view that shows `rect` of a picture, and that this camera never culls.
    void UpdateCopyRect(const Rect& rect, const Camera& referenceCamera, bool flip);

protected:
    bool _mustFlipImage = false;
    std::shared_ptr<Mesh> _mesh;
    RenderTargetPtr _sourceTexture;
};

class IRenderingInstructionUI : public virtual IRenderingInstruction {
public:
    void SetBlendTexture(RenderTargetPtr texture) { _blendTexture = std::move(texture); }

protected:
    RenderTargetPtr _blendTexture;
};

class IRenderingInstructionArrows : public virtual IRenderingInstruction {};
class IRenderingInstructionOnTop : public virtual IRenderingInstruction {};

// Ghosts, the selection and shadows.

class IRenderingInstructionOpaqueGhost : public virtual IRenderingInstruction, public BackgroundSettings {
public:
    void IncludeArrows(bool include) { _includeArrows = include; }

protected:
    LayerMask GhostLayers() const;

    bool _includeArrows = false;
};

/// Marks the selection, for a later pass to outline.
class IRenderingInstructionOutline : public virtual IRenderingInstruction {};

/// Adds outline and ghosts to a picture that was kept in Output.
class IRenderingInstructionODR : public virtual IRenderingInstruction, public OutlineSettings {
public:
    void EnableGhosts(bool on) { _ghosts = on; }

protected:
    bool _ghosts = false;
};

class IRenderingInstructionShadow : public virtual IRenderingInstruction {
public:
    virtual void SetRenderShadows(bool on) = 0;
};

}  // namespace PLIX::ZoruvARO
