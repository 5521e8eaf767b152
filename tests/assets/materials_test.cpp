/*
 * Checks the library that answers for colours and shaders by numeric id, and the counting that
 * decides which cached materials may be dropped. Unknown ids get defaults, imported rows are
 * merged into the entries already there, and special surfaces are searched in list order. Only the
 * first test uses the shipped library; the others fill their own or work on the cache.
 */
#include "assets/storage/asset_cache.h"
#include "assets/storage/material_library_asset.h"
#include "assets/storage/material_reference_counter.h"
#include "engine/graphics/material.h"
#include "support/engine_test.h"

namespace PLIX::ZoruvARO {
namespace {

using Family = QORLib::SurfaceDescription::Shader;
using MaterialsTest = Testing::EngineTest;

TEST_F(MaterialsTest, TheShippedLibraryLoadsAndAnswersUnknownIdsWithWhitePlastic) {
    const auto library = AssetCache::GetAddResource<MaterialLibraryAsset>("PLIXMaterials/MaterialLibraryAsset");
    ASSERT_TRUE(library);
    EXPECT_EQ(MaterialLibraryAsset::Instance(), library);
    EXPECT_EQ(library->GetShaderMode(670), Family::WarmMetal);
    EXPECT_LT(library->GetOriginalColor(660).a, 0.5f);
    // White is the answer for unknown ids, so a listed white could not be told from a missing
    // entry.
    for (const MaterialData& data : library->materials) EXPECT_NE(data.plixColor, Color::White) << data.id;
    for (const SpecialMaterial& special : library->specialMaterials)
        EXPECT_TRUE(special.material) << special.materialId;
    for (const int id : {-1, 0, 609, 1'000'000}) {
        EXPECT_EQ(library->GetColor(id), Color::White);
        EXPECT_EQ(library->GetShaderMode(id), Family::ShinyPlastic);
    }
}

TEST_F(MaterialsTest, ImportRenamesKnownColoursAndAddsTheOthersInOrder) {
    MaterialLibraryAsset library;
    library.materials = {{.id = "9", .plixColor = Color::Black, .currentColor = {0, 1, 0, 0.01f}}, {.id = "odd"}};
    library.ImportFromDataSet({{
        {{"YYCOLOUR", "009"}, {"LN_DESC", "Renamed"}, {"RED", "255"}},
        {{"YYCOLOUR", "004"}, {"RED", "255"}, {"GREEN", "?"}, {"TRANSPARENT", "X"}, {"RESIN_EFFECT", "X"}},
        {{"YYCOLOUR", "5"}, {"INK_EFFECT", "X"}, {"RESIN_EFFECT", "X"}},
    }});
    // "009" matches the entry "9", the rows for 4 and 5 are added, and "odd", which is no number,
    // is dropped. The three are then sorted by number, which puts 9 last.
    ASSERT_EQ(library.materials.size(), 3u);
    EXPECT_EQ(library.materials[2].plixName, "Renamed");
    // The row's red of 255 is ignored, as a known colour takes only its new name.
    EXPECT_EQ(library.GetOriginalColor(9), Color::Black);
    EXPECT_EQ(library.GetColor(9), (Color{0, 1, 0, 0.01f}));
    // Red 255 becomes 1, an unreadable or absent channel becomes 0, and transparency sets alpha to
    // 0.4.
    EXPECT_EQ(library.GetColor(4), (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(library.GetShaderMode(4), Family::Glitter);
    // Ink wins when a row has both effects.
    EXPECT_EQ(library.GetShaderMode(5), Family::InkMetal);
}

TEST_F(MaterialsTest, SpecialSurfacesMatchInListOrder) {
    MaterialLibraryAsset library;
    library.ProcessLibraryJson(R"({"bricks": [
        {"brickId": 7, "parts": [{"partId": 8, "surfaces": [
            {"surfacePath": "Shell", "flags": ["per-sku", "no-batch"], "skus": [5]},
            {"surfacePath": "*", "materialType": "Glitter"},
            {"surfacePath": "Knobs", "flags": ["skip"]}]}]},
        {"brickId": 7}]})");
    // Brick 7 is listed twice, the second time without parts, so this works only if the first
    // entry answers.
    const PartData& part = library.GetBrickData(7)->parts.at(0);
    const SurfaceData& shell = *part.GetSurfaceData("SHELL");
    EXPECT_TRUE(shell.UseOnSku(5) && !shell.UseOnSku(-1) && !shell.IsBatching());
    // The wildcard stands before the entry for the knobs and therefore hides it.
    EXPECT_EQ(part.GetSurfaceData("Knobs")->materialType, "Glitter");
    EXPECT_FALSE(library.GetBrickData(8));
    EXPECT_THAT(Logged(LogLevel::Assert), testing::ElementsAre("special brick not found"));
}

TEST_F(MaterialsTest, PruningDropsOnlyMaterialsThatWereUsedAndAreNoLonger) {
    for (const char* name : {"released", "used", "uncounted"}) {
        AssetCache::AddResource(std::make_shared<Material>(nullptr), name);
    }
    for (const char* name : {"released", "used", "used"}) MaterialReferenceCounter::Increment(name);
    // Leaves "used" at one and "released" at zero.
    EXPECT_TRUE(MaterialReferenceCounter::Decrement("used") && MaterialReferenceCounter::Decrement("released"));
    // Neither can go lower, but only the one that was once counted logs a warning.
    EXPECT_FALSE(MaterialReferenceCounter::Decrement("released") || MaterialReferenceCounter::Decrement("uncounted"));

    AssetCache::PruneMaterialsCache();
    EXPECT_FALSE(AssetCache::GetResource<Material>("released"));
    EXPECT_TRUE(AssetCache::GetResource<Material>("used") && AssetCache::GetResource<Material>("uncounted"));
    EXPECT_THAT(Logged(LogLevel::Warn),
                testing::ElementsAre("Material 'released' reference counter should not go below 0"));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
