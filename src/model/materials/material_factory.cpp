/*
 * Builds the materials of a model and replaces some of them by special ones. Plastic, paint and
 * decoration go through Shared, which finds a material by name or makes it, and counts a reference
 * in both cases. ChangeMaterials runs afterwards on a finished part: it looks up each renderer's
 * path in the material library and swaps the material together with its reference. That lookup
 * depends on the static brickId, partId and skuId, of which only partId is set here, so the others
 * must be right before the call.
 */
#include "model/materials/material_factory.h"

#include <algorithm>

#include "assets/storage/asset_cache.h"
#include "assets/storage/material_reference_counter.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"
#include "model/materials/decoration_extrusion.h"
#include "model/materials/material_extensions.h"

namespace PLIX::ZoruvARO {
namespace {

using namespace Constants;
using MaterialPtr = MaterialFactory::MaterialPtr;
using ShaderFamily = QORLib::SurfaceDescription::Shader;

// `make` runs only when the name is not cached. On a hit its inputs are ignored, so whatever
// should tell two materials apart has to be in the name.
template <class Make>
MaterialPtr Shared(const std::string& name, Make make) {
    MaterialPtr material = AssetCache::GetResource<Material>(name);
    if (!material) {
        material = make();
        // The name must equal the cache key, because ReleaseReference later counts down under the
        // name that it reads from the material.
        material->name = name;
        AssetCache::AddResource(material, name);
    }
    MaterialReferenceCounter::Increment(name);
    return material;
}

/// Where the resources have neither, a material that draws nothing stands in.
MaterialPtr CopyOfBase(std::string_view name, const std::string& standardPath, const std::string& path) {
    // The standard version comes first unless the custom pipeline is on; the plain path serves
    // that case and also a missing standard version.
    MaterialPtr base =
        MaterialFactory::useCustomPipeline ? nullptr : AssetCache::GetAddResource<Material>(standardPath);
    if (!base) base = AssetCache::GetAddResource<Material>(path);
    // A copy is returned, so that colours and textures set later do not alter the cached base.
    if (base) return std::make_shared<Material>(*base);
    PLIXLogger::LogWarning(ZoruvAROLogCategories::Providers, "Can't find physical material '{0}'", name);
    return std::make_shared<Material>(nullptr);
}

MaterialPtr NewPlastic(ShaderFamily family) {
    const std::string_view name = QORLib::ToString(family);
    // If the family's name is "ShinyPlastic", the paths are
    // "PhysicalMaterials/Standard/ShinyPlasticStd" and "PhysicalMaterials/ShinyPlastic".
    return CopyOfBase(name, fmt::format("{}Standard/{}Std", MaterialFactory::PHYS_MATS, name),
                      fmt::format("{}{}", MaterialFactory::PHYS_MATS, name));
}

void MakeSeeThrough(Material& material) {
    material.SetFloat(SHADER_MODE, float(MaterialFactory::BlendMode::Fade));
    // These two factors mix by alpha: at 0.25 a pixel takes a quarter of its own colour and three
    // quarters of what lies behind it.
    material.SetFloat(SHADER_SRC_BLEND, float(BlendFactor::SrcAlpha));
    material.SetFloat(SHADER_DST_BLEND, float(BlendFactor::OneMinusSrcAlpha));
    // Alpha is left out of the mask, so the target keeps its own alpha.
    material.SetFloat(SHADER_COLOR_MASK, MaskRed | MaskGreen | MaskBlue);
    material.SetFloat(SHADER_STENCIL_OP, float(StencilOperation::Keep));
    // Without depth writes, a see-through surface does not hide what is drawn behind it later.
    material.SetFloat(SHADER_Z_WRITE, 0);
    material.SetFloat(SHADER_CULL_MODE, float(CullMode::Off));
    material.DisableKeyword(KW_ALPHATEST_ON);
    material.EnableKeyword(KW_ALPHABLEND_ON);
    material.EnableKeyword(KW_NORMALMAP);
    material.DisableKeyword(KW_ALPHAPREMULTIPLY_ON);
    material.SetRenderQueue(RenderQueue::Transparent);
}

void SetPicture(Material& material, PropertyId slot, const std::shared_ptr<Texture>& picture) {
    // The settings change the texture itself, for every material that uses it. The picture must
    // not be null.
    picture->wrapMode = WrapMode::Clamp;
    picture->filterMode = FilterMode::Bilinear;
    material.SetTexture(slot, picture);
}

/// The special material keeps the colour and the pictures of the one that it replaces.
void InheritLook(Material& special, const Material& old) {
    special.SetMainColor(old.MainColor());
    // An old material without a paint slot, such as one that carries its picture as main texture,
    // hands over that main texture.
    if (special.HasProperty(SHADER_PAINT_MAP)) {
        special.SetTexture(SHADER_PAINT_MAP,
                           old.GetTexture(old.HasProperty(SHADER_PAINT_MAP) ? SHADER_PAINT_MAP : SHADER_MAIN_TEX));
    }
    // A bump map of the special material's own takes precedence.
    if (special.HasProperty(SHADER_BUMP_MAP) && !special.GetTexture(SHADER_BUMP_MAP)) {
        special.SetTexture(SHADER_BUMP_MAP, old.GetTexture(SHADER_BUMP_MAP));
    }
    // The colour prefix survives: "21_X" and "Replacement_Y" give "21_Replacement_Y". A name
    // without an underscore is kept whole.
    special.name = old.name.substr(0, old.name.find('_')) + "_" + special.name;
}

// The root's name is left out for objects below it: B under A under the root gives "A/B". The root
// itself gives its own name. The object has to be the root or lie below it, since the climb has no
// other end.
std::string PathBelow(const Transform& root, const Transform& object) {
    const Transform* parent = object.Parent().Get();
    return &object == &root || parent == &root ? object.Name() : PathBelow(root, *parent) + "/" + object.Name();
}

}  // namespace

MaterialFactory::MaterialFactory() { DecorationExtrusionUtils::SetupExtrusion(); }

namespace {
std::unique_ptr<MaterialFactory> factory;
}  // namespace

MaterialFactory& MaterialFactory::Instance() {
    // The constructor is private, which rules out make_unique.
    if (!factory) factory.reset(new MaterialFactory);
    return *factory;
}

// References obtained from Instance are dead after this.
void MaterialFactory::ReleaseInstance() { factory.reset(); }

MaterialLibraryAsset& MaterialFactory::MaterialLibrary() {
    if (!_library) {
        const std::string path = std::string(PLIX_MATS) + "MaterialLibraryAsset";
        // The load's result is not used; the library is read from its own Instance() afterwards. A
        // failure is not remembered, so the next call tries again.
        if (!MaterialLibraryAsset::Instance()) AssetCache::GetAddResource<MaterialLibraryAsset>(path);
        _library = MaterialLibraryAsset::Instance();
        if (!_library) throw FileNotFoundError("The resource " + path + " is missing");
    }
    return *_library;
}

MaterialPtr MaterialFactory::ConstructPlasticMaterial(int colorId, ShaderFamily shader, const std::string& tag,
                                                      const TexturePtr& normalMap) {
    // Colour 21 gives "21_" and the shader's name, and a normal map with tag "T" adds "_T".
    // Different maps need different tags, or the second call gets the first one's material.
    return Shared(fmt::format("{}_{}{}", colorId, QORLib::ToString(shader), normalMap ? "_" + tag : ""), [&] {
        MaterialLibraryAsset& library = MaterialLibrary();
        const MaterialPtr material = NewPlastic(library.GetShaderMode(colorId));
        // The original colour decides on transparency, while GetColor supplies the colour that is
        // shown. An alpha of 0.98 is see-through, 0.99 is not.
        if (IsSeeThrough(library.GetOriginalColor(colorId))) MakeSeeThrough(*material);
        material->SetMainColor(library.GetColor(colorId));
        if (normalMap) {
            // A normal map tiles over the surface, unlike the clamped pictures.
            normalMap->wrapMode = WrapMode::Repeat;
            material->EnableKeyword(KW_NORMALMAP);
            material->SetTexture(SHADER_BUMP_MAP, normalMap);
        }
        return material;
    });
}

MaterialPtr MaterialFactory::ConstructPaintMaterial(const std::string& baseName, const std::string& revision,
                                                    const TexturePtr& texture) {
    return Shared(baseName + MP_PAINT + revision + "_" + (texture ? texture->name : ""), [&] {
        const MaterialPtr base = AssetCache::GetResource<Material>(baseName);
        // The cached base is copied and not counted; the painted material has its own name and
        // count.
        const MaterialPtr material = base ? std::make_shared<Material>(*base) : NewPlastic(ShaderFamily::ShinyPlastic);
        if (texture) SetPicture(*material, SHADER_PAINT_MAP, texture);
        return material;
    });
}

MaterialPtr MaterialFactory::ConstructDecorationMaterial(const TexturePtr& texture, const std::string& revision,
                                                         bool isSticker) {
    // A blank decoration has MP_SHARED in place of the texture's name, so blanks of one revision
    // share a material.
    return Shared(MP_DECORATION + (texture ? texture->name : MP_SHARED) + "_" + revision, [&] {
        const std::string path = std::string(SPEC_MATS) + "Decoration";
        const MaterialPtr material = CopyOfBase("Decoration", path + "Std", path);
        if (texture) {
            SetPicture(*material, SHADER_MAIN_TEX, texture);
            material->EnableKeyword(KW_SPECULARHIGHLIGHTS_OFF);
            material->SetFloat(SHADER_SPECULAR_HIGHLIGHTS, 0);
        }
        if (isSticker) material->DisableKeyword(KW_COLOR_ON_BOTH_SIDES);
        material->DisableKeyword(KW_FOIL_EFFECT);
        return material;
    });
}

MaterialPtr MaterialFactory::ConstructSelectionStencilMaterial(const Material& source, std::string name) {
    const auto material = std::make_shared<Material>(source);
    material->name = std::move(name);
    material->SetFloat(SHADER_STENCIL_MASK, SELECTION_STENCIL_ID);
    material->SetFloat(SHADER_STENCIL_OP, float(StencilOperation::Replace));
    return material;
}

MaterialPtr MaterialFactory::ConstructSelectionMarkMaterial(const Material& source, std::string name, float mark) {
    // The marked copy also has the stencil settings.
    const MaterialPtr material = ConstructSelectionStencilMaterial(source, std::move(name));
    material->SetFloat(SHADER_MARK, mark);
    return material;
}

MaterialPtr MaterialFactory::GetSpecialMaterial(std::string_view path) {
    const BrickData* brick = MaterialLibrary().GetBrickData(brickId);
    if (!brick) return nullptr;
    for (const PartData& part : brick->parts) {
        const SurfaceData* surface = part.partId == partId ? part.GetSurfaceData(path) : nullptr;
        // Parts may repeat an id. The search goes on past a surface that yields no material, and
        // the first one that does wins.
        if (MaterialPtr material = surface ? GetSpecialMaterial(*surface) : nullptr) return material;
    }
    return nullptr;
}

MaterialPtr MaterialFactory::GetSpecialMaterial(const SurfaceData& surface) {
    // Null here tells the caller to leave the present material alone.
    if (!surface.UseOnSku(skuId) || surface.Skip()) return nullptr;
    const auto& specials = MaterialLibrary().specialMaterials;
    const auto special = std::ranges::find(specials, surface.materialType, &SpecialMaterial::materialId);
    if (special == specials.end() || !special->material) return nullptr;

    const auto material = std::make_shared<Material>(*special->material);
    material->name =
        fmt::format("Replacement_{0}_{1}_{2}_{3}", surface.materialType, brickId, partId, surface.surfacePath);
    // The cache gets a copy: nothing ever prunes this name, so it must not hold the pictures that the caller adds.
    if (surface.IsBatching()) AssetCache::AddResource(std::make_shared<Material>(*material), material->name);
    return material;
}

void MaterialFactory::ChangeMaterials(SceneObject& partRoot) {
    // "3001-2" gives 3001, and a name without a dash is parsed whole. A name that is no number
    // gives -1. The value stays set after the call.
    partId = Utils::TryParseInt(partRoot.name.substr(0, partRoot.name.find('-'))).value_or(-1);
    // Without data for the brick no surface can match, so the search through the renderers is
    // spared.
    if (!Instance().MaterialLibrary().GetBrickData(brickId)) return;

    for (const auto& renderer : partRoot.GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        const MaterialPtr old = renderer->SharedMaterial();
        if (!old) continue;
        const auto special =
            Instance().GetSpecialMaterial(PathBelow(partRoot.GetTransform(), renderer->GetTransform()));
        if (!special) continue;
        // This also renames the material, so it has to come before the count is raised under that
        // name.
        InheritLook(*special, *old);
        MaterialReferenceCounter::Increment(special->name);
        // The old reference is found through the renderer, so it must be released before the new
        // material is set.
        MaterialExtensions::ReleaseReference(*renderer);
        renderer->SetSharedMaterial(special);
    }
}

}  // namespace PLIX::ZoruvARO
