/*
 * Checks the look and shape that single parts get: which material a surface wears, how knobs are
 * merged, and where colliders end up. A part is described by the paths in its bundle and by the
 * materials and decorations in its Part text. BuildBrick turns that into a brick in the scene, and
 * Surface and Wears look up a renderer or its material name by path.
 */
#include "engine/graphics/context.h"
#include "engine/physics/queries.h"
#include "frame/errors.h"
#include "model/materials/decoration_extrusion.h"
#include "model/materials/material_factory.h"
#include "model/workbench.h"

namespace PLIX::ZoruvARO {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::IsNear;
using PartGeometry = Workbench;

constexpr auto Tint1 = "ColourChangeSurfaces/Exp_ColorChange_1";
constexpr auto Tint2 = "ColourChangeSurfaces/Exp_ColorChange_2";
constexpr auto Front = "DecorationSurfaces/A_Front_1";
constexpr auto Back = "DecorationSurfaces/A_Back_1";

TEST_F(PartGeometry, KnobsBecomeOneMeshThatEqualPartsShare) {
    // Spike is not a known common part, so it is left out with a warning while the knobs are
    // merged.
    Design(1, {"Shell", "Knobs/Knob_0", "Knobs/Knob_1", "Knobs/Spike_2"});
    Design(2, {"Shell", "Knobs/Knob_0"});
    const auto first = Surface(BuildBrick(Plain(1, Red, "position='9,0,0'")), "Knobs");
    const auto second = Surface(BuildBrick(Plain(1, Yellow)), "Knobs");
    EXPECT_EQ(first->SharedMesh(), second->SharedMesh());
    EXPECT_EQ(second->GetTransform().ChildCount(), 0);
    EXPECT_THAT(second->WorldBounds().Max(), IsNear({1.5f, 1.5f, 0.5f}));
    EXPECT_EQ(second->SharedMaterial()->MainColor(), MaterialFactory::Instance().GetMaterialColor(Yellow));
    EXPECT_THAT(Warnings(), HasSubstr("Common part 'Spike' cannot be loaded and parented to '1'"));

    EXPECT_EQ(Surface(BuildBrick(Plain(2, Clear)), "Knobs")->SharedMesh()->VertexCount(), 4) << "the clear template";
}

TEST_F(PartGeometry, WithoutWideIndicesKnobsStayApartAndAreEachCounted) {
    kept.Set(Graphics::Facts().supports32BitIndices, false);
    Design(1, {"Shell", "Knobs/Knob_0", "Knobs/Knob_1"});
    const auto brick = BuildBrick(Plain(1, Red));
    // The shell and two separate knobs. Each takes its own reference, so destroying the brick has
    // to release all three before the count is back at 0.
    ASSERT_EQ(brick->Renderers.size(), 3u);
    const std::string name = brick->Renderers.back()->SharedMaterial()->name;
    SceneObjectExtensions::PLIXDestroy(brick->GetTransform().Root().Owner(), false, true);
    EXPECT_EQ(References(name), 0);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre(HasSubstr("doesn't support 32-bit index buffers")));
}

TEST_F(PartGeometry, SurfacesTakeTheColoursInOrder) {
    // With a normal map in the bundle, material names carry the design, revision and surface,
    // where other tests see plain ones such as 610_ShinyPlastic.
    Design(1, {"Shell", Tint1, Tint2}).ShellNormalMap = std::make_shared<Texture>(1, 1);
    // Two colours for three surfaces: gold goes to the shell, clear to the first tint, and the
    // second tint falls back to colour 1. The number after the colon affects the finish, here
    // matte for the clear one.
    const auto brick = BuildBrick(Brick(1, Part(1, fmt::format("materials='{}:0,{}:1'", Gold, Clear))));
    EXPECT_EQ(Wears(brick, "Shell"), "670_WarmMetal_1_A_shell");
    EXPECT_EQ(Wears(brick, Tint1), "660_MattePlastic_1_A_surface_1");
    EXPECT_EQ(Wears(brick, Tint2), "1_ShinyPlastic_1_A_surface_2");

    const auto clear = Surface(brick, Tint1);
    EXPECT_THAT(brick->TransparentRenderers, ElementsAre(clear));
    EXPECT_EQ(clear->SharedMaterial()->GetFloat("_ZWrite"), 0);
    EXPECT_EQ(clear->Owner().layer, LayerTable::TRANSPARENT_LAYER);
    EXPECT_EQ(Surface(brick, "Shell")->Owner().layer, LayerTable::OPAQUE_LAYER);
}

TEST_F(PartGeometry, PaintEndsTheListOfDecorations) {
    // The brief has the same number as the design.
    Design(40, {"Shell", Tint1, Front, Back});
    // Three decorations: star for the front, dots as paint, star for the back. Paint is recognised
    // without regard to case, covers shell and tint alike, and ends the list, so the back gets no
    // star and is switched off.
    const auto brick = BuildBrick(
        Brick(40, Part(40, "materials='610:0,615:0' decoration='star:A_Front_1,dots;3:BodyPAINT,star:A_Back_1'"), 40));
    EXPECT_EQ(Wears(brick, Front), "decoration_star_B");
    EXPECT_EQ(Wears(brick, "Shell"), "610_ShinyPlastic_paint_3_dots");
    EXPECT_EQ(Wears(brick, Tint1), "615_ShinyPlastic_paint_3_dots");
    EXPECT_EQ(Surface(brick, "Shell")->SharedMaterial()->GetTexture("_PaintMap")->name, "dots");
    EXPECT_TRUE(Surface(brick, Front)->Owner().IsActive());
    EXPECT_FALSE(Surface(brick, Back)->Owner().IsActive());
    EXPECT_EQ(References("610_ShinyPlastic"), 0);
    EXPECT_EQ(References("decoration_shared_"), 1);
}

TEST_F(PartGeometry, AContentCheckerCollectsFaultsInsteadOfFailingTheModel) {
    struct Checker : IContentChecker {
        void RecordError(ContentErrorType, const std::string& message) override { faults.push_back(message); }
        std::vector<std::string> faults;
    };
    const auto checker = std::make_shared<Checker>();
    ScenePartGeometry::ContentChecker = checker;
    Design(1, {"Shell", Front});
    Design(2, {"Body"});
    // A missing decoration such as 'moon' fails a model in the generator tests. With a checker
    // set, building goes on and the faults arrive in the order of the bricks, two for the first
    // and three for the second.
    const auto built = Build(Brick(1, Part(1, "materials='610:0' decoration='moon:A_Front_1,star:Top'"), 40) +
                             Brick(2, Part(2, "materials='610:0' decoration='star:Paint,star:Top'"), 40));
    // The checker is static and would otherwise go on collecting in later tests.
    ScenePartGeometry::ContentChecker.reset();
    EXPECT_EQ(built.code, ModelErrorLoadCode::None);
    EXPECT_THAT(checker->faults,
                ElementsAre("Cannot find decoration 'moon' in an asset bundle with a decoration brief ID '40'",
                            "Cannot find decoration surface 'Top' on a brick with ID '1'",
                            "Can't find Shell transform on part '2'", HasSubstr("Couldn't find the 'Shell' node"),
                            HasSubstr("could neither apply it as a paint map")));
}

TEST_F(PartGeometry, FoilIsPaintOnASolidShellAndAloneOnAClearOne) {
    Design(1, {"Shell", Back, Front}).PartMetaData = {.IsFoil = "True"};
    const auto foil = [&](int color, std::string_view decorations) {
        return BuildBrick(Brick(1, Part(1, fmt::format("materials='{}:0' decoration='{}'", color, decorations)), 40));
    };
    // On a solid shell the foil turns into a paint map over the brick's colour. On a clear one the
    // shell is hidden and a foil shader draws the surface, one-sided or double-sided depending on
    // whether the back is decorated too.
    const auto solid = foil(Red, "star:A_Front_1");
    const auto oneSided = foil(Clear, "star:A_Front_1");
    const auto twoSided = foil(Clear, "star:A_Front_1,dots:A_Back_1");

    const Material& painted = *Surface(solid, Front)->SharedMaterial();
    EXPECT_EQ(painted.MainColor(), MaterialFactory::Instance().GetMaterialColor(Red));
    EXPECT_EQ(painted.GetTexture("_PaintMap")->name, "star");
    EXPECT_TRUE(solid->TransparentRenderers.empty());

    EXPECT_FALSE(Surface(oneSided, "Shell")->IsEnabled());
    EXPECT_EQ(Surface(oneSided, Front)->SharedMaterial()->GetShader()->name, "Hidden/FoilOneSided");
    EXPECT_EQ(Surface(twoSided, Back)->SharedMaterial()->GetShader()->name, "Hidden/FoilDoubleSided");
    EXPECT_THAT(twoSided->TransparentRenderers, ElementsAre(Surface(twoSided, Front), Surface(twoSided, Back)));

    DestroyNow(solid->Owner());
    EXPECT_EQ(FoilBrickManager::Instance().foilBrickList.size(), 2u);
    // The manager goes first this time. A brick that is destroyed afterwards must not bring it
    // back into being.
    DestroyNow(FoilBrickManager::Instance().Owner());
    DestroyNow(oneSided->Owner());
    EXPECT_FALSE(SceneObject::Find("FoilBrickManager"));
}

TEST_F(PartGeometry, SpecialSurfacesReplacePlasticAndKeepItsColour) {
    // An entry that names a surface wins over '*'. The shell, matched without regard to case, is
    // skipped, and the second tint is reserved for SKU 5, so both keep their plastic. That leaves
    // the first tint to the wildcard, whose '*' shows in the material name.
    MaterialFactory::Instance().MaterialLibrary().ProcessLibraryJson(R"({"bricks": [{"brickId": 1, "parts": [
        {"partId": 1, "surfaces": [
            {"surfacePath": "shell", "materialType": "Glitter", "flags": ["skip"]},
            {"surfacePath": "ColourChangeSurfaces/Exp_ColorChange_2", "materialType": "Glitter",
             "flags": ["per-sku"], "skus": [5]},
            {"surfacePath": "*", "materialType": "Glitter"}]}]}]})");
    Design(1, {"Shell", Tint1, Tint2});
    const auto brick = BuildBrick(Brick(1, Part(1, "materials='610:0,615:0,610:0'")));
    EXPECT_EQ(Wears(brick, "Shell"), "610_ShinyPlastic");
    EXPECT_EQ(Wears(brick, Tint2), "610_ShinyPlastic");
    EXPECT_EQ(Wears(brick, Tint1), "615_Replacement_Glitter_1_1_*");
    EXPECT_EQ(Surface(brick, Tint1)->SharedMaterial()->MainColor(),
              MaterialFactory::Instance().GetMaterialColor(Yellow));
    EXPECT_EQ(References("615_ShinyPlastic"), 0);
    EXPECT_EQ(References(Wears(brick, Tint1)), 1);
}

TEST_F(PartGeometry, ExtrusionIsGlobalShaderState) {
    // Fetching the factory is enough to have a mode set. The lists must match exactly, so a change
    // of mode has to switch the former keyword off.
    MaterialFactory::Instance();
    EXPECT_THAT(ShaderGlobals().Keywords(), ElementsAre("EXTRUDE_ALONG_NORMALS"));
    DecorationExtrusionUtils::SetExtrusionMode(DecorationExtrusionUtils::Mode::AlongView);
    EXPECT_THAT(ShaderGlobals().Keywords(), ElementsAre("EXTRUDE_ALONG_VIEW"));
    EXPECT_EQ(ShaderGlobals().GetFloat("_ExtrusionFactor"), 0.01f);
}

TEST_F(PartGeometry, CollisionVolumesAreMirroredIntoTheScene) {
    Transform& part = SceneObject::Create("Part")->GetTransform();
    ScenePartGeometry::CreateCollisionVolumes(part, "");
    EXPECT_EQ(part.ChildCount(), 0);
    ScenePartGeometry::CreateCollisionVolumes(part, R"(<PLIXPrimitive>
        <Collision><!-- a plank that rises towards the model's +x -->
          <Box sX="2" sY="0.1" sZ="0.1" angle="45" ax="0" ay="0" az="1" tx="10" ty="0" tz="0"/>
          <Sphere radius="0.4" tx="1" ty="2" tz="3"/>
        </Collision>
        <CollisionAdd>
          <Tube outerRadius="0.3" innerRadius="0.2" length="0.5" angle="90" ax="1" ay="0" az="0" tx="0" ty="0" tz="0"/>
        </CollisionAdd></PLIXPrimitive>)");

    // The plank is centred at x 10 and tilted by 45 degrees. Its point 11,1 lies 1.41 along it,
    // within the half-length of 2, and is found at -11,1; the point -9,1 would be hit if the tilt
    // were not mirrored too. On the sphere, height 2.38 is 0.38 from the centre and inside 0.4,
    // while 2.42 is outside. The tube stands along y from 0 to 0.5: 0.25 from its axis is wall,
    // the axis itself is hollow, and 0.25,0.25 is 0.35 away, beyond 0.3.
    const std::pair<Vector3, std::string> probes[] = {
        {{-11, 1, 0}, "BoxCollider1"},
        {{-9, 1, 0}, ""},
        {{-1, 2.38f, 3}, "SphereCollider2"},
        {{-1, 2.42f, 3}, ""},
        {{0, 0.45f, 0.25f}, "BoolTubeCollider_0"},
        {{-0.25f, 0, 0}, "BoolTubeCollider_0"},
        {{0, 0.25f, 0}, ""},
        {{0.25f, 0, 0.25f}, ""},
    };
    for (const auto& [point, name] : probes) {
        const auto found = Physics::OverlapSphere(point, 0.01f);
        EXPECT_EQ(found.empty() ? "" : found[0]->Name(), name) << point.x << " " << point.y << " " << point.z;
    }
    // The text breaks off before its closing tags, which must be reported and not taken for an
    // empty list.
    EXPECT_THROW(ScenePartGeometry::CreateCollisionVolumes(part, "<PLIXPrimitive><Collision><Box/>"), FormatError);
}

}  // namespace
}  // namespace PLIX::ZoruvARO
