#pragma once

#include <unordered_map>

#include "assets/storage/material_library_asset.h"
#include "engine/graphics/renderer.h"

namespace PLIX::ZoruvARO {

/// Describes a material as data.
struct MaterialInfo {
    std::string id, opacity, bumpMap, paintMap, mainTexture;
    bool transparent = false;
};

struct MaterialsMapping {
    std::vector<MaterialInfo> materials;

    void Add(MaterialInfo info) { materials.push_back(std::move(info)); }
};

/// Makes every material that a model wears. Plastic, paint and decoration materials are shared through the asset
/// cache under names that say what they are made of, and each call counts one reference on that name.
class MaterialFactory {
public:
    using MaterialPtr = std::shared_ptr<Material>;
    using TexturePtr = std::shared_ptr<Texture>;

    enum class BlendMode { Opaque, Cutout, Fade, Transparent };

    static constexpr const char* PLIX_MATS = "PLIXMaterials/";
    static constexpr const char* PHYS_MATS = "PhysicalMaterials/";
    static constexpr const char* SPEC_MATS = "SpecialMaterials/";

    /// While the rendering manager draws, the "Std" base materials are passed over.
    static inline bool useCustomPipeline = false;

    // What is being built right now, for the table of special surfaces. One brick is built at a time.
    static inline int brickId = -1;
    static inline int partId = -1;
    static inline std::string partRevision;
    static inline int skuId = -1;

    /// The knobs, tubes or pins of a part as one mesh, by part id and group.
    std::unordered_map<std::string, std::shared_ptr<Mesh>> commonCombinedMeshes;

    static MaterialFactory& Instance();
    /// Lets the next Instance start afresh, with the shader globals of whichever engine then runs.
    static void ReleaseInstance();
    static bool IsSeeThrough(const Color& color) { return color.a < 0.99f; }

    /// Throws FileNotFoundError when the resources have none.
    MaterialLibraryAsset& MaterialLibrary();
    /// Opaque white for an unknown id.
    Color GetMaterialColor(int colorId) { return MaterialLibrary().GetColor(colorId); }

    /// The colour decides the shader family. `shader`, and with a normal map `tag`, only go into the name.
    MaterialPtr ConstructPlasticMaterial(int colorId, QORLib::SurfaceDescription::Shader shader, const std::string& tag,
                                         const TexturePtr& normalMap);
    /// The cached material of this name, or else plain plastic, with the texture painted on.
    MaterialPtr ConstructPaintMaterial(const std::string& baseName, const std::string& revision,
                                       const TexturePtr& texture);
    /// Blank without a texture.
    MaterialPtr ConstructDecorationMaterial(const TexturePtr& texture, const std::string& revision, bool isSticker);

    /// Copies that are neither cached nor counted.
    static MaterialPtr ConstructSelectionStencilMaterial(const Material& source, std::string name);
    static MaterialPtr ConstructSelectionMarkMaterial(const Material& source, std::string name, float mark);

    /// A new material for this sub-object of the current brick and part; null when it is plain plastic.
    MaterialPtr GetSpecialMaterial(std::string_view path);
    MaterialPtr GetSpecialMaterial(const SurfaceData& surface);
    /// Puts special materials on the geometry of one part, whose name starts with its id.
    static void ChangeMaterials(SceneObject& partRoot);

private:
    MaterialFactory();

    std::shared_ptr<MaterialLibraryAsset> _library;
};

}  // namespace PLIX::ZoruvARO
