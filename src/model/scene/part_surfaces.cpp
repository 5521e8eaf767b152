// What a part wears: plastic, paint, prints, stickers and foil. Each renderer holds one reference on its material.

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/storage/asset_cache.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "frame/scene/meshes.h"
#include "frame/utils/collections.h"
#include "frame/utils/text.h"
#include "model/drafts/find_bundle.h"
#include "model/materials/material_extensions.h"
#include "model/materials/material_factory.h"
#include "model/scene/scene_part_geometry.h"

namespace PLIX::ZoruvARO {
namespace {

using namespace Constants;
using QORLib::SurfaceDescription;

constexpr const char* Shell = "Shell";
constexpr const char* ColorChangeSurfaces = "ColourChangeSurfaces";
constexpr const char* DecorationSurfaces = "DecorationSurfaces";

/// For a colour-change surface that the document gives no colour.
constexpr SurfaceDescription DefaultSurface{.ColorId = 1};

MaterialFactory& Factory() { return MaterialFactory::Instance(); }

/// Every sub-mesh gets the material.
void Wear(Renderer& renderer, const std::shared_ptr<Material>& material) {
    const auto mesh = renderer.SharedMesh();
    // At least one slot, so that a renderer without a mesh still holds its material. Whatever was
    // worn before is overwritten without being released, so this is for renderers that wear
    // nothing yet.
    renderer.sharedMaterials.assign(std::max(1, mesh ? mesh->SubMeshCount() : 0), material);
}

// For a renderer that already wears a material. The release has to come first, because once the
// slots are overwritten the old material can no longer be reached through the renderer.
void Replace(Renderer& renderer, const std::shared_ptr<Material>& material) {
    MaterialExtensions::ReleaseReference(renderer);
    Wear(renderer, material);
}

}  // namespace

// Colours that decide the shader by themselves: SetMaterials puts the family found here in place
// of the one the document gives.
std::map<int, ScenePartGeometry::ShaderFamily> ScenePartGeometry::MetalColors{
    {670, ShaderFamily::WarmMetal}, {671, ShaderFamily::WarmMetal}, {672, ShaderFamily::WarmMetal},
    {673, ShaderFamily::WarmMetal}, {674, ShaderFamily::InkMetal},  {675, ShaderFamily::InkMetal},
    {676, ShaderFamily::InkMetal},
};

// Part 3001 at revision 2 gives "3001_2" followed by the suffix, so the tag differs between parts,
// revisions and surfaces.
std::string ScenePartGeometry::MaterialTag(std::string_view suffix) const {
    return fmt::format("{}_{}{}", Name(), PartRef->Shape().Revision, suffix);
}

// The first surface description belongs to the shell, and number i to the node Exp_ColorChange_i.
// The list is a copy, so the padding and the shader changes below leave the part's own description
// as it was.
void ScenePartGeometry::SetMaterials(const BrickGeometryAsset& asset, bool isFoil) {
    std::vector<SurfaceDescription> surfaces = PartRef->Surfaces;
    const Ref<Transform> colorChanges = GetTransform().Find(ColorChangeSurfaces);
    // One entry more than there are colour-change nodes is needed, because of the shell. With
    // three nodes and two descriptions the list grows to four, and the last two get the default. A
    // longer list is never cut.
    if (colorChanges && std::ssize(surfaces) <= colorChanges->ChildCount()) {
        surfaces.resize(colorChanges->ChildCount() + 1, DefaultSurface);
    }
    // Reached only by a part that has neither descriptions nor a colour-change group, as the
    // padding gives at least one entry. The call to front() below relies on this.
    if (surfaces.empty()) return Report("No materials found on brick '" + Name() + "'");

    for (SurfaceDescription& surface : surfaces) {
        // Has to happen before any material is made, since the shader is passed on when the
        // material is constructed.
        if (MetalColors.contains(surface.ColorId)) surface.ShaderId = MetalColors.at(surface.ColorId);
    }

    SetShellMaterial(surfaces.front(), asset.ShellNormalMap, isFoil);
    for (std::size_t i = 1; i < surfaces.size(); ++i) {
        const Ref<Renderer> renderer = RendererAt(fmt::format("{}/Exp_ColorChange_{}", ColorChangeSurfaces, i));
        if (!renderer) continue;
        const auto [color, shader] = surfaces[i];
        const std::string tag = MaterialTag(MP_SURFACE + std::to_string(i));
        Wear(*renderer, Factory().ConstructPlasticMaterial(color, shader, tag, asset.ShellNormalMap));
        HandleTransparentPart(renderer);
    }
}

void ScenePartGeometry::SetShellMaterial(SurfaceDescription surface, const std::shared_ptr<Texture>& normalMap,
                                         bool isFoil) {
    const Ref<Renderer> shell = RendererAt(Shell);
    if (!shell) return Report("Can't find Shell transform on part '" + Name() + "'");

    Utils::ProcessMesh(*shell, MAX_RADIUS);
    Wear(*shell,
         Factory().ConstructPlasticMaterial(surface.ColorId, surface.ShaderId, MaterialTag(MP_SHELL), normalMap));
    // Wear has just made one slot for each sub-mesh, so the number of slots tells the number of
    // sub-meshes.
    if (shell->sharedMaterials.size() > 1) {
        PLIXLogger::LogInfo(ZoruvAROLogCategories::Model, "Part '{0}' has more than 1 submesh", Name());
    }
    // A foil's shell is left out here because ApplyFoilPartFix decides, from how opaque the shell
    // is, whether it shows at all.
    if (!isFoil) HandleTransparentPart(shell);

    for (Transform* group : GetTransform().ChildSpan()) {
        if (!Utils::Has(COMMON_PARTS_NAMES, group->Name())) continue;
        const bool knobs = group->Name() == "Knobs";
        const char* mapPath = knobs ? "NormalMaps/Knobs_N_L" : "NormalMaps/TubesPins_N_L";
        const auto map = BrickGeometryAsset::IgnoreNormalMaps ? nullptr : AssetCache::GetAddResource<Texture>(mapPath);
        // The tag names neither part nor revision, unlike that of the shell, because the normal
        // map comes with the app and is the same for every part.
        ApplyCommonPartsMaterial(*group, surface, knobs ? MP_KNOBS : MP_TUBES_PINS, map);
    }
}

void ScenePartGeometry::ApplyCommonPartsMaterial(Transform& group, SurfaceDescription surface, const std::string& tag,
                                                 const std::shared_ptr<Texture>& normalMap) {
    // The group's own renderer where its meshes were combined, and otherwise one for each knob.
    for (const auto& renderer : group.Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        // Asked for anew for each renderer and not once for the group, since every renderer must
        // hold a reference of its own.
        const auto material = Factory().ConstructPlasticMaterial(surface.ColorId, surface.ShaderId, tag, normalMap);
        material->SetFloat(SHADER_SPEC_SELECTOR, 1);
        material->SetFloat(SHADER_BUMP_FACTOR, 1);
        Utils::ProcessMesh(*renderer, MAX_RADIUS);
        Wear(*renderer, material);
        HandleTransparentPart(renderer);
    }
}

// First dresses every decoration surface in an empty material and hides it, then shows only those
// that get a picture. Unless ContentChecker is set, the first fault ends the work with false. With
// it set, all faults are reported and the result is true regardless.
bool ScenePartGeometry::SetDecorations(const CompoundEntity& draft) {
    for (const Ref<Renderer>& surface : RenderersIn(DecorationSurfaces)) {
        Wear(*surface, Factory().ConstructDecorationMaterial(nullptr, "", false));
        surface->Owner().SetActive(false);
    }

    const auto brick = PartRef->Parent.lock();
    // True here means that there is nothing to decorate. A part whose brick is gone counts as
    // undecorated too.
    if (!brick || brick->DecorationBrief.Id == 0 || PartRef->Decorations.empty()) return true;
    const QORLib::Identifier& brief = brick->DecorationBrief;
    const auto pictures = RequireBundle<CompoundDecorationAsset>(draft, std::to_string(brief.Id));

    for (const QORLib::DecorationDescription& decoration : PartRef->Decorations) {
        const std::string& surfaceName = decoration.SurfaceName;
        const std::string& revision = decoration.Revision.empty() ? brief.Revision : decoration.Revision;
        std::string fault;
        if (const auto texture = pictures->GetAtomicDecoration(decoration.Name); !texture) {
            fault = fmt::format("Cannot find decoration '{0}' in an asset bundle with a decoration brief ID '{1}'",
                                decoration.Name, brief.Id);
        } else if (IsPaintSurface(surfaceName)) {
            // Paint covers the whole part, so nothing comes after it.
            if (Paint(texture, decoration.Revision)) return true;
            fault = "Couldn't find the 'Shell' node on a brick with ID '" + Name() + "'";
        } else if (const Ref<Renderer> surface = Print(surfaceName, texture, revision)) {
            surface->Owner().SetActive(true);
            continue;
        } else if (GetTransform().Find(DecorationSurfaces)) {
            fault = fmt::format("Cannot find decoration surface '{}' on a brick with ID '{}'", surfaceName, Name());
        } else {
            fault = fmt::format(
                "Decoration Description found with surface '{}' on a brick with ID '{}' but could neither apply it as "
                "a paint map nor could apply in on a decoration surface",
                surfaceName, Name());
        }
        Report(fault, true);
        if (!ContentChecker) return false;
    }
    return true;
}

// Matches "paint" anywhere in the name and in any case, so "PaintMap" and "BODY_PAINT" both count.
bool ScenePartGeometry::IsPaintSurface(std::string_view surfaceName) {
    return Utils::Contains(Utils::ToLower(surfaceName), "paint");
}

// Paints the shell and the colour-change surfaces, building each new material on the name of the
// plastic already worn, so SetMaterials must have run. The result speaks only of the shell:
// without one the other surfaces are still painted, but the caller gets false.
bool ScenePartGeometry::Paint(const std::shared_ptr<Texture>& texture, const std::string& revision) {
    const Ref<Renderer> shell = RendererAt(Shell);
    RendererList plastic = RenderersIn(ColorChangeSurfaces);
    if (shell) plastic.push_back(shell);
    for (const Ref<Renderer>& renderer : plastic) {
        if (const auto base = renderer->SharedMaterial()) {
            // The paint material is constructed as an argument, before Replace releases the old
            // one, so the base still has its reference while its name is read.
            Replace(*renderer,
                    Factory().ConstructPaintMaterial(MaterialExtensions::CleanName(*base), revision, texture));
        }
    }
    return bool(shell);
}

Ref<Renderer> ScenePartGeometry::Print(const std::string& surfaceName, const std::shared_ptr<Texture>& texture,
                                       const std::string& revision) {
    const Ref<Renderer> surface = RendererAt(fmt::format("{}/{}", DecorationSurfaces, surfaceName));
    // Replace and not Wear, because SetDecorations has already dressed the surface in its empty
    // material. A null result tells the caller that no such surface exists.
    if (surface) Replace(*surface, Factory().ConstructDecorationMaterial(texture, revision, false));
    return surface;
}

// A sticker's picture goes straight on the shell, from a bundle named after the picture and not
// after a decoration brief. This is the first material the shell gets here, so nothing is
// released.
void ScenePartGeometry::SetupSticker(const CompoundEntity& draft) {
    const Ref<Renderer> shell = RendererAt(Shell);
    if (!shell) return Report("Can't find Shell transform on sticker '" + Name() + "'");
    const QORLib::DecorationDescription& image = PartRef->Sticker.Decoration;
    const auto texture = RequireBundle<DecorationAsset>(draft, image.Name)->Decoration;
    Wear(*shell, Factory().ConstructDecorationMaterial(texture, image.Revision, true));
}

// Gives an empty set unless the part has one or two surfaces and one or two decorations. Past
// that, each renderer is found on its own: the back shell needs exactly one colour-change
// renderer, and the sides exactly two decoration surfaces.
FoilRenderers ScenePartGeometry::GetFoilPartObjects() const {
    const auto isOneOrTwo = [](const auto& list) { return list.size() == 1 || list.size() == 2; };
    if (!isOneOrTwo(PartRef->Surfaces) || !isOneOrTwo(PartRef->Decorations)) return {};

    FoilRenderers foil{.shell = RendererAt(Shell)};
    if (!foil.shell) return foil;
    if (const RendererList others = RenderersIn(ColorChangeSurfaces); others.size() == 1) foil.backShell = others[0];
    if (const RendererList sides = RenderersIn(DecorationSurfaces); sides.size() == 2) {
        // The first name alone settles the order. If it contains "_Back_" the two are swapped; if
        // not, the first is taken as the front.
        const bool backFirst = Utils::Contains(sides[0]->Name(), "_Back_");
        foil.front = sides[backFirst ? 1 : 0];
        foil.back = sides[backFirst ? 0 : 1];
    }
    return foil;
}

// Must follow SetMaterials and SetDecorations: it reads the opacity of the plastic the shells
// wear, and takes a side as printed when its object has been switched on.
void ScenePartGeometry::ApplyFoilPartFix(const FoilRenderers& foil) {
    // A clear shell is left out altogether, so that only the print is seen.
    const auto keepIfSolid = [](Ref<Renderer> shell) -> std::shared_ptr<Material> {
        if (!shell) return nullptr;
        const auto plastic = shell->SharedMaterial();
        // An alpha of 1 keeps the shell, while 0.5, or no material at all, switches it off. The
        // null returned then also tells the print that there is no plastic beneath it.
        shell->SetEnabled(plastic && plastic->MainColor().a > 0.9f);
        return shell->IsEnabled() ? plastic : nullptr;
    };
    const auto frontPlastic = keepIfSolid(foil.shell);
    const auto ownBackPlastic = keepIfSolid(foil.backShell);
    // The back uses its own plastic only when both shells are solid. With a solid front and a
    // clear or missing back shell it takes the front's, and with a clear front it gets none.
    const auto backPlastic = frontPlastic && ownBackPlastic ? ownBackPlastic : frontPlastic;

    const bool hasFront = foil.front && foil.front->Owner().IsActiveSelf();
    const bool hasBack = foil.back && foil.back->Owner().IsActiveSelf();
    const auto shader = Shader::Find(hasFront && hasBack ? SN_FOIL_DOUBLE_SIDED : SN_FOIL_ONE_SIDED);
    // On the renderer's own copy: the same print may be on a foil of another colour.
    if (hasFront) MaterialExtensions::ApplyFoilBrickFix(*foil.front->OwnMaterial(), frontPlastic.get(), shader);
    if (hasBack) MaterialExtensions::ApplyFoilBrickFix(*foil.back->OwnMaterial(), backPlastic.get(), shader);

    // Adding the helper enters the part in the manager's list. A part that already has one keeps
    // the renderers recorded the first time. The cast limits the assignment to the four renderer
    // references and leaves the component itself alone.
    if (!Owner().GetComponent<FoilBrickHelper>()) {
        static_cast<FoilRenderers&>(*Owner().AddComponent<FoilBrickHelper>()) = foil;
    }
}

}  // namespace PLIX::ZoruvARO
