#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "rendering/pipeline/render_texture_set.h"

namespace PLIX::ZoruvARO {

class RenderingInstruction;

/// What lies behind the bricks. Without a texture, it is the overlay colour alone.
struct BackgroundData {
    std::shared_ptr<Texture> backgroundTexture;
    Color backgroundColor = Color::Clear;  ///< Shows through the texture.
    Color overlayColor = Color::White;     ///< Tints and fades the texture.
};

/// One step of a camera's frame. It leaves the camera's settings and the global shader values as it last needed them.
class IRenderingInstruction {
public:
    virtual ~IRenderingInstruction() = default;

    /// `source` is the frame so far and `destination` takes the result; null is the screen.
    virtual void Render(const RenderTargetPtr& source, const RenderTargetPtr& destination, Camera& camera) = 0;
    /// Where the last Render left its result, for a pass that draws into one of the pipeline's targets.
    virtual RenderTargetPtr GetOutputRT() const { return nullptr; }
    virtual RenderingInstruction& GetRenderingInstruction() = 0;
};

/// Marks the passes of the depth-peeling pipeline.
class IRenderingInstructionDepthPeeling {
public:
    virtual ~IRenderingInstructionDepthPeeling() = default;
    virtual void RenderShadowMap(Camera& /*shadowCamera*/, Camera& /*softShadowCamera*/, SceneObject& /*basePlane*/) {}
};

/// Marks the passes of the simple pipeline.
class IRenderingInstructionSimple {
public:
    virtual ~IRenderingInstructionSimple() = default;
};

/// An entry of the catalogue: an object that tells which features the class has, and the way to make another.
struct PassClass {
    std::shared_ptr<RenderingInstruction> prototype;
    std::shared_ptr<RenderingInstruction> (*make)();
};

/// The base of all passes. Making one needs the rendering manager, whose cache supplies shaders and materials.
class RenderingInstruction : public virtual IRenderingInstruction {
public:
    /// The classes of the catalogue that have all these interfaces, in its order.
    template <class... Interfaces>
    static std::vector<PassClass> GetSubclasses() {
        std::vector<PassClass> classes;
        for (const auto make : Catalogue()) {
            auto prototype = make();
            if ((dynamic_cast<Interfaces*>(prototype.get()) && ...)) classes.push_back({std::move(prototype), make});
        }
        return classes;
    }

    void Initialize(std::shared_ptr<RenderTextureSet> set) { renderTextureSet = std::move(set); }
    void Render(const RenderTargetPtr& source, const RenderTargetPtr& destination, Camera& camera) final;
    RenderingInstruction& GetRenderingInstruction() final { return *this; }

    static void EnableMaterialKeyword(Material& material, std::string_view keyword, bool enable) {
        material.SetKeyword(keyword, enable);
    }

protected:
    /// The pass's own work, with `currentCamera` set.
    virtual void Draw(const RenderTargetPtr& /*source*/, const RenderTargetPtr& /*destination*/) {}

    static std::shared_ptr<Material> CachedMaterial(const char* shaderName);
    static const Shader& CachedShader(const char* shaderName) { return *CachedMaterial(shaderName)->GetShader(); }
    static Color Premultiplied(const Color& color) { return (color * color.a).WithAlpha(color.a); }

    /// Points the camera at buffers and says how to clear them. The view keeps its shape whatever their size.
    void Aim(TargetBuffers buffers, ClearFlags clear, const Color& clearColor = Color::Clear) const;
    /// Draws these layers where the camera is aimed.
    void RenderLayers(LayerMask layers) const;
    void RenderLayers(LayerMask layers, const char* replacementShader, std::string_view tag = {}) const;
    /// The camera's part of any target, in 0..1.
    Rect Viewport() const;

    void ClearTextureDepth(const RenderTargetPtr& texture) const;
    static void ClearColorBuffer(const RenderTargetPtr& texture, const Color& color);
    static void FillAlpha(const RenderTargetPtr& target, float alpha);
    void FillBackground(const RenderTargetPtr& target, const BackgroundData& background) const;
    /// Aims the camera so that its next drawing lands on the background.
    void AimAtBackground(const TargetBuffers& buffers, const BackgroundData& background) const;

    std::shared_ptr<RenderTextureSet> renderTextureSet;
    Ref<Camera> currentCamera;

private:
    static std::vector<std::shared_ptr<RenderingInstruction> (*)()> Catalogue();
};

class RenderingInstructionDepthPeeling : public RenderingInstruction, public IRenderingInstructionDepthPeeling {
protected:
    RenderTextureSetDepthPeeling& Targets() const {
        return dynamic_cast<RenderTextureSetDepthPeeling&>(*renderTextureSet);
    }
};

class RenderingInstructionSimple : public RenderingInstruction, public IRenderingInstructionSimple {
protected:
    RenderTextureSet& Targets() const { return *renderTextureSet; }
    /// Where the frame is drawn: the half-size Temp when the set has one, else the source, else the destination.
    RenderTargetPtr WorkingImage(const RenderTargetPtr& source, const RenderTargetPtr& destination) const;
};

}  // namespace PLIX::ZoruvARO
