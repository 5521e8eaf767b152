/*
 * Builds the opaque passes for both pipelines, the light ones from interchangeable halves. A base
 * fixes the pipeline's Draw and its target, a feature interface holds the caller's settings, and
 * the class template that joins them answers Setup. Draw asks Setup for layers, clear flags and
 * background each time, so a changed setting takes effect at the next Render. Where the pipelines
 * differ over clear bricks, Setup names solid and clear layers apart and the base's
 * WithClearBricks decides whether the clear ones count.
 */
#pragma once

#include "frame/rendering/rendering_layers.h"
#include "rendering/passes/pass_features.h"

// The passes that start a picture: background, solid bricks, and the depth that later passes test against.

namespace PLIX::ZoruvARO {

class RenderingInstructionOpaqueDP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionOpaque {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
    void DrawBackground(const TargetBuffers& buffers) const;
};

/// Draws the clear bricks too.
class RenderingInstructionOpaqueS final : public RenderingInstructionSimple, public IRenderingInstructionOpaque {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Lines and billboards over a finished picture.
class RenderingIntrustionOpaqueOnTopDp final : public RenderingInstructionDepthPeeling,
                                               public IRenderingInstructionOnTop {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// All that tells the light opaque passes apart.
struct LiteSetup {
    LayerMask layers = 0;
    ClearFlags clearFlags = ClearFlags::Depth;
    // Used when clearFlags is SolidColor, and passed over otherwise.
    BackgroundData background;
};

class RenderingInstructionOpaqueLiteDP : public RenderingInstructionDepthPeeling {
protected:
    virtual LiteSetup Setup() const { return {}; }
    // Not virtual: the templates below find the version of their Base at compile time, as they do
    // with WithClearBricks.
    RenderTargetPtr OwnTarget() const { return Targets().Main; }
    /// Clear bricks have passes of their own here.
    static LayerMask WithClearBricks(LayerMask solid, LayerMask /*clear*/) { return solid; }

private:
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) final;
};

class RenderingInstructionOpaqueLiteS : public RenderingInstructionSimple {
public:
    // Null until the first Draw, and after one that went to the destination.
    RenderTargetPtr GetOutputRT() const final { return _outputRT; }

protected:
    virtual LiteSetup Setup() const { return {}; }
    virtual bool MustUseInternalTexture() const { return false; }
    virtual void ExtraRender() {}
    RenderTargetPtr OwnTarget() const { return MustUseInternalTexture() ? Targets().Main : nullptr; }
    // With solid 0b01 and clear 0b10 this gives 0b11, where the depth-peeling base gives 0b01.
    static LayerMask WithClearBricks(LayerMask solid, LayerMask clear) { return solid | clear; }

private:
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) final;

    RenderTargetPtr _outputRT;
};

/// A feature of the light family on the base of either pipeline.
template <class Base, class Feature>
class OpaqueLite : public Base, public Feature {
public:
    // Needs no Render before it, unlike the simple base's GetOutputRT, but a pass that draws into
    // Main must have its target set from Initialize.
    RenderTargetPtr GetRenderTexture() const final { return this->OwnTarget(); }
};

template <class Base>
class OpaqueLiteEop final : public OpaqueLite<Base, IRenderingInstructionOpaqueLiteEop> {
    // A mask that was set is used whole on both pipelines, without WithClearBricks, so it must
    // name clear layers itself if they are to be drawn.
    LiteSetup Setup() const override {
        return {this->_cullingMask.value_or(LayerTable::OPAQUE_SELECTION_LAYER.Bit()), this->_clearFlags,
                this->_background};
    }
};

template <class Base>
class OpaqueLiteEList final : public OpaqueLite<Base, IRenderingInstructionOpaqueLiteEList> {
    LiteSetup Setup() const override {
        using L = LayerTable;
        const LayerMask solid = L::OPAQUE_LAYER.Bit() | L::OPAQUE_SELECTION_LAYER.Bit() | L::ONBOARDING_LAYER.Bit();
        const LayerMask clear =
            L::ONBOARDING_UI_LAYER.Bit() | L::TRANSPARENT_LAYER.Bit() | L::TRANSPARENT_SELECTION_LAYER.Bit();
        return {Base::WithClearBricks(solid, clear), ClearFlags::SolidColor, this->_background};
    }
};

template <class Base>
class OpaqueLiteGen final : public OpaqueLite<Base, IRenderingInstructionOpaqueLiteGen> {
    LiteSetup Setup() const override {
        using L = LayerTable;
        // DEFAULT_TRANSPARENT_LAYER counts as solid and so is drawn on both pipelines, while
        // DEFAULT_DP_LAYER is left to the peeling where there is one.
        const LayerMask solid = L::OPAQUE_LAYER.Bit() | L::DEFAULT_LAYER.Bit() | L::DEFAULT_TRANSPARENT_LAYER.Bit();
        const LayerMask clear = L::DEFAULT_DP_LAYER.Bit() | L::TRANSPARENT_LAYER.Bit();
        // The flags are read before Draw changes the camera. Laying a texture leaves them at
        // Depth, so SolidColor has to be set on the camera again before the next Render that
        // should show it.
        return {Base::WithClearBricks(solid, clear), this->currentCamera->clearFlags, this->_background};
    }
};

template <class Base>
class OpaqueLiteSnapshot : public OpaqueLite<Base, IRenderingInstructionOpaqueSnapshot> {
public:
    void ClearAlpha() final { this->FillAlpha(this->Targets().Main, 0); }

protected:
    // Shared by Setup and the simple pass's ExtraRender, so that both treat the same bricks as
    // clear.
    LayerMask ClearBricks() const { return this->_cullingMaskLT.value_or(LayerTable::TRANSPARENT_LAYER.Bit()); }

private:
    LiteSetup Setup() const final {
        const LayerMask solid = this->_cullingMask.value_or(LayerTable::OPAQUE_LAYER.Bit());
        return {Base::WithClearBricks(solid, ClearBricks()), this->_clearFlags, this->_background};
    }
};

using RenderingInstructionOpaqueLiteDPEop = OpaqueLiteEop<RenderingInstructionOpaqueLiteDP>;
using RenderingInstructionOpaqueLiteDPEList = OpaqueLiteEList<RenderingInstructionOpaqueLiteDP>;
using RenderingInstructionOpaqueLiteDPGen = OpaqueLiteGen<RenderingInstructionOpaqueLiteDP>;
using RenderingInstructionOpaqueLiteDPSnapshot = OpaqueLiteSnapshot<RenderingInstructionOpaqueLiteDP>;
using RenderingInstructionOpaqueLiteSEop = OpaqueLiteEop<RenderingInstructionOpaqueLiteS>;
using RenderingInstructionOpaqueLiteSEList = OpaqueLiteEList<RenderingInstructionOpaqueLiteS>;
using RenderingInstructionOpaqueLiteSGen = OpaqueLiteGen<RenderingInstructionOpaqueLiteS>;

class RenderingInstructionOpaqueLiteSSnapshot final : public OpaqueLiteSnapshot<RenderingInstructionOpaqueLiteS> {
    // Keeps the picture in Main, where ClearAlpha and ExtraRender work on it.
    bool MustUseInternalTexture() const override { return true; }
    /// Clear plastic writes no alpha of its own, and would vanish from a picture without a background.
    void ExtraRender() override;
};

}  // namespace PLIX::ZoruvARO
