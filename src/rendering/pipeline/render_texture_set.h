#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/render_target.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

/// The targets that the passes of one pipeline share. Their sizes are fixed, and none takes memory until it is drawn
/// into. Every colour target holds its colours with alpha multiplied in.
class RenderTextureSet {
public:
    /// The side of the shadow targets of the sets that are made from now on.
    static inline int shadowTexSize = 2048;

    RenderTargetPtr Main;   ///< The solid picture.
    RenderTargetPtr Ghost;  ///< Ghosted bricks.
    RenderTargetPtr Temp;
    RenderTargetPtr Snapshot;  ///< Null until GetSnapshotRT.
    std::vector<RenderTargetPtr> renderTexturesList;

    virtual ~RenderTextureSet() = default;

    /// Gives back the memory of every target.
    void Cleanup();
    RenderTargetPtr GetSnapshotRT();

protected:
    RenderTargetPtr CreateRenderTexture(std::string name, Vector2Int size, int depthBits = 0,
                                        TargetFormat format = TargetFormat::Rgba8);
};

class RenderTextureSetDepthPeeling final : public RenderTextureSet {
public:
    RenderTargetPtr Depth;   ///< Of the solid picture.
    RenderTargetPtr Mask;    ///< Selection marks, or the marks that figures are clipped to.
    RenderTargetPtr Output;  ///< The picture with its clear layers.
    RenderTargetPtr DpReflection;
    std::vector<RenderTargetPtr> DpLayer;
    /// At most two, which the layers after the first take in turn; the first of them only in a view that keeps the
    /// first layer's depth in Temp (IRenderingInstructionTransparent::SetKeepFirstLayerDepth).
    std::vector<RenderTargetPtr> DpDepth;
    RenderTargetPtr Temp2, Temp3;
    RenderTargetPtr ShadowMap, ShadowColor, ShadowBaseTex1, ShadowBaseTex2;
    RenderTargetPtr DownsampledDepth, HalfResTemp, HalfResTemp2;  ///< Square, half as wide as Main.

    /// `internalSize` scales the targets of the peeled layers.
    RenderTextureSetDepthPeeling(int layers, int width, int height, float internalSize = 1);
};

/// Of the size of the screen, or half that. It has a Temp only at half size.
class RenderTextureSetSimple final : public RenderTextureSet {
public:
    RenderTextureSetSimple();
};

}  // namespace PLIX::ZoruvARO
