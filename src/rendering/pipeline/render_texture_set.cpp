/*
 * Creates the render targets for the two kinds of pipeline and gives their memory back together.
 * The constructors fill the named members through CreateRenderTexture, which also enters each
 * target in renderTexturesList. Cleanup walks that list, so a target made in any other way would
 * be missed.
 */
#include "rendering/pipeline/render_texture_set.h"

#include <algorithm>

#include "engine/core/device.h"
#include "frame/rendering/device_tier.h"

namespace PLIX::ZoruvARO {

RenderTargetPtr RenderTextureSet::CreateRenderTexture(std::string name, Vector2Int size, int depthBits,
                                                      TargetFormat format) {
    auto target = std::make_shared<RenderTarget>(size.x, size.y, depthBits, format);
    target->name = std::move(name);
    target->filterMode = FilterMode::Point;
    return renderTexturesList.emplace_back(std::move(target));
}

// The named members still point to their targets afterwards. Only the list is emptied, so a second
// call does nothing.
void RenderTextureSet::Cleanup() {
    for (const RenderTargetPtr& target : renderTexturesList) target->Release();
    renderTexturesList.clear();
}

// Takes its size from Main, which must exist by then. Later calls return the same target.
RenderTargetPtr RenderTextureSet::GetSnapshotRT() {
    if (!Snapshot) Snapshot = CreateRenderTexture("Snapshot", {Main->Width(), Main->Height()}, 24);
    return Snapshot;
}

RenderTextureSetDepthPeeling::RenderTextureSetDepthPeeling(int layers, int width, int height, float internalSize) {
    // An internalSize of 0.75 turns 1280 by 720 into 960 by 540 for the peeled layers and for the
    // depths that are bound beside them.
    const Vector2Int full(width, height), peel(glm::round(Vector2(full) * internalSize));
    // One number fills both sides, so a width of 1920 gives a half target of 960 by 960, not 960
    // by 540.
    const Vector2Int shadow(shadowTexSize), half(width / 2);
    const auto depth = [this](std::string name, Vector2Int size) {
        return CreateRenderTexture(std::move(name), size, 24, TargetFormat::Depth);
    };

    Main = CreateRenderTexture("main", full);
    Depth = depth("depth", full);
    Mask = CreateRenderTexture("mask", full);
    Output = CreateRenderTexture("output", full);
    Ghost = CreateRenderTexture("ghost", full);
    DpReflection = CreateRenderTexture("DpReflection", full);
    for (int i = 0; i < layers; ++i) DpLayer.push_back(CreateRenderTexture("dpLayer_" + std::to_string(i), peel));
    for (int i = 0; i < std::min(layers, 2); ++i) DpDepth.push_back(depth("dpDepth_" + std::to_string(i), peel));
    Temp = depth("temp", peel);
    Temp2 = depth("temp2", peel);
    Temp3 = depth("temp3", peel);
    ShadowMap = CreateRenderTexture("shadowMap", shadow, 24, TargetFormat::Float);
    ShadowColor = CreateRenderTexture("shadowColor", shadow);
    ShadowBaseTex1 = CreateRenderTexture("shadowBase1", shadow);
    ShadowBaseTex2 = CreateRenderTexture("shadowBase2", shadow);
    DownsampledDepth = CreateRenderTexture("downDepth", half, 24, TargetFormat::Float);
    HalfResTemp = CreateRenderTexture("halfResTemp1", half);
    HalfResTemp2 = CreateRenderTexture("halfResTemp2", half);
}

RenderTextureSetSimple::RenderTextureSetSimple() {
    const bool half = DeviceTier::UseHalfResolution();
    // The division is in whole numbers: 1920 by 1080 becomes 960 by 540, and an odd side is
    // rounded down.
    const Vector2Int size = Vector2Int(Screen().width, Screen().height) / (half ? 2 : 1);
    Main = CreateRenderTexture("main", size, 24);
    Ghost = CreateRenderTexture("ghost", size);
    if (half) Temp = CreateRenderTexture("temp", size, 24);
}

}  // namespace PLIX::ZoruvARO
