#pragma once

#include <vector>

#include "rendering/passes/pass_features.h"

// The passes that finish a picture.

namespace PLIX::ZoruvARO {

/// Lays the peeled layers over the solid picture, straight into the destination.
class RenderingInstructionBlendAlphaDP : public RenderingInstructionDepthPeeling,
                                         public virtual IRenderingInstructionBlendAlpha {
public:
    RenderTargetPtr GetOutputRT() const final { return _outputRT; }

protected:
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;

    virtual bool ShouldBlendBackground() const { return _blendBackground; }
    /// Null is the destination.
    virtual RenderTargetPtr GetOutputTexture() const { return nullptr; }
    virtual RenderTargetPtr GetMainTexture() const { return Targets().Main; }
    /// From the front.
    virtual std::vector<RenderTargetPtr> GetTransparentLayerTextures() const;

    void Compose(const RenderTargetPtr& target, bool targetIsClear) const;

private:
    void EnableKeywords(Material& material) const;

    RenderTargetPtr _outputRT;
};

/// Never clears, and shows as a sample in a profiler.
class RenderingInstructionBlendAlphaEop final : public RenderingInstructionBlendAlphaDP,
                                                public IRenderingInstructionBlendAlphaEop {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Composes in Output, and lays that over the destination with smoothed edges.
class RenderingInstructionBlendAlphaDPGen final : public RenderingInstructionBlendAlphaDP,
                                                  public IRenderingInstructionBlendAlphaGen {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
    bool ShouldBlendBackground() const override { return false; }
    RenderTargetPtr GetOutputTexture() const override { return Targets().Output; }
};

/// Composes in Output.
class RenderingInstructionBlendAlphaDPSnapshot final : public RenderingInstructionBlendAlphaDP,
                                                       public IRenderingInstructionBlendAlphaSnapshot {
public:
    RenderingInstructionBlendAlphaDPSnapshot() { _blendBackground = false; }

private:
    RenderTargetPtr GetOutputTexture() const override { return Targets().Output; }
};

/// Lays the clear ghosts, and behind them the solid ones, over the picture in Output.
class RenderingInstructionBlendAlphaDPGhost final : public RenderingInstructionBlendAlphaDP,
                                                    public IRenderingInstructionBlendAlphaGhost {
    bool ShouldBlendBackground() const override { return false; }
    RenderTargetPtr GetMainTexture() const override { return Targets().Output; }
    std::vector<RenderTargetPtr> GetTransparentLayerTextures() const override;
};

/// Brings the picture to the destination if it was drawn elsewhere, and gives the end-of-page layers their alpha.
class RenderingInstructionBlendAlphaS final : public RenderingInstructionSimple,
                                              public IRenderingInstructionBlendAlpha {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

class RenderingInstructionBlendDP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionBlend {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

class RenderingInstructionBlendS final : public RenderingInstructionSimple, public IRenderingInstructionBlend {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Serves both pipelines.
class RenderingInstructionCopyViewport final : public RenderingInstructionDepthPeeling,
                                               public IRenderingInstructionCopyViewport,
                                               public IRenderingInstructionSimple {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

class RenderingInstructionUIDP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionUI {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

class RenderingInstructionArrowsDP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionArrows {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

}  // namespace PLIX::ZoruvARO
