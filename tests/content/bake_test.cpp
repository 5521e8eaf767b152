/*
 * Bakes a small library of sources into a tree of paths and bytes held in memory, and reads the
 * result back as its users would: the engine opens the bundles, JSON is parsed and pictures are
 * decoded. The fixture bakes before a test body starts, so the body can look things up in the tree
 * straight away. Expected names, ids and numbers mostly come from the statements that SmallSources
 * writes, so the two have to change together.
 */
#include "content/tool/bake.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "content/sources.h"
#include "content/tool/output/catalogue.h"
#include "content/tool/preview/studio.h"
#include "content/tool/work.h"
#include "engine/bundles/bundle.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "qorlib/model_factory.h"

namespace Content {
namespace {

using Json = nlohmann::json;

class Baking : public Testing::EngineTest {
protected:
    Json Document(const std::string& name) const { return Json::parse(tree.at("service/" + name)); }

    // The order of these three members matters: they are built from the top down, the library
    // reads the folder of the sources, and the tree is baked from the library. The count is the
    // catalogue's own size, so the list is neither cut nor stretched.
    SmallSources sources;
    Library library{sources.Path()};
    Tree tree = Bake(library, library.items.size());
};

TEST_F(Baking, GivesTheSameBytesAgain) {
    const SmallSources elsewhere;
    // The second copy lies in another folder, so bytes that depend on where the sources are would
    // show up as a difference.
    EXPECT_TRUE(tree == Bake(Library(elsewhere.Path()), library.items.size()));
}

TEST_F(Baking, WritesBundlesThatTheEngineOpensAndTheManifestVouchesFor) {
    for (const auto& [path, bytes] : tree) {
        if (path.extension() != ".zip") continue;
        const auto bundle = Bundle::FromMemory(bytes);
        EXPECT_GT(bundle->LoadAllObjects().size() + bundle->LoadAllTextures().size(), 0u) << path;
    }
    const Json manifest = Document("manifest.json"), list = Document("items.json");
    const auto expectListed = [&](const std::string& kind, int id) {
        const auto checksum = ChecksumOf(tree.at(fmt::format("service/{}/{}/A.zip", kind, id)));
        // The search relies on nlohmann writing keys in sorted order, which keeps checksum
        // directly before id as long as no key that sorts between them is added.
        EXPECT_THAT(manifest[kind].dump(),
                    ::testing::HasSubstr(fmt::format(R"("checksum":"{}","id":{})", checksum, id)));
    };
    for (const auto& item : list["Items"]) {
        const auto model = PLIX::QORLib::ModelFactory::Create(item["AvatarItem"]["Bldx"]["bldx"].get<std::string>());
        for (const auto& brick : model->Bricks) {
            // A brief with id 0 has no bundle to look for.
            if (brick->DecorationBrief.Id != 0) expectListed("decorations", brick->DecorationBrief.Id);
            for (const auto& part : brick->Parts) expectListed("bricks", part->Design.Id);
        }
    }
    const auto face = Bundle::FromMemory(tree.at("service/expressions/expression_7001.zip"));
    EXPECT_EQ(face->Names(Bundle::Kind::Texture).front(), "blink.0");
    // A Brickling's face takes the mood of the face that it is like, unless it names its own.
    EXPECT_THAT(face->LoadText("recipe.xml").value_or(""),
                ::testing::HasSubstr(R"(<SharePose name="Wave"><Show expression="laugh" at="0.4"/>)"
                                     R"(<Show expression="wink" at="0.56"/></SharePose>)"));
}

TEST_F(Baking, PutsTheRightHandOfTheRigAtPositiveX) {
    const auto rig = GltfModel::Load(tree.at("resources/Rigs/Brickling.glb"), "Brickling");
    const auto meshes =
        rig.root->GetTransform().Find("Geo_grp/Torso")->Owner().GetComponentsInChildren<SkinnedMeshRenderer>();
    const auto rightHand = meshes.back();
    // The lowest x is tested, so the whole hand has to lie beyond 0.5 and not just its middle.
    EXPECT_GT(rightHand->SharedMesh()->GetBounds().Min().x, 0.5f);
    EXPECT_EQ(rightHand->bones.at(rightHand->SharedMesh()->BoneWeights().front().bones[0])->Owner().name, "hand_R");
}

TEST_F(Baking, PlacesItemsFromThePartThatCarriesThem) {
    std::map<std::string, Json> items;
    const Json list = Document("items.json");
    for (const auto& item : list["Items"]) items[item["AvatarItem"]["Meta"]["Name"]] = item["AvatarItem"];
    // A name that is not in the list gives null and no exception, because operator[] creates what
    // is missing; the comparison with a string then fails.
    const auto offset = [&](const char* name) { return items[name]["ItemConnectome"][0]["SubField"][0]["position"]; };

    EXPECT_EQ(offset("Shirt"), "-0.5,0.32,-0.08") << "takes back the offset at which the app hangs the item tree";
    EXPECT_EQ(offset("Plain"), "0,2.22,0");
    EXPECT_EQ(offset("Collar"), "0,-1.4,0");
    EXPECT_EQ(offset("Hat"), "0,0,0");
    EXPECT_EQ(offset("Stick"), "0,0,0");
    EXPECT_EQ(items["Collar"]["Misc"]["TransformEffects"][0]["Translate"], "0,0.2,0");
    EXPECT_EQ(items["Collar"]["Meta"]["Public"], "false");
    EXPECT_EQ(Document("unlocked.json"), Json::array({{{"ItemId", items["Hat"]["itemID"]}, {"DaysAgo", 1}}}));
}

TEST_F(Baking, ReadsBackThePresetsThatItWrites) {
    Json preset = Document("presets.json")["Outfits"][0];
    const Outfit outfit = ReadOutfit(preset.dump(), library);
    EXPECT_EQ(outfit.items.size(), 5u);
    ASSERT_TRUE(outfit.On(ItemType::HandAccessory, 1));
    EXPECT_EQ(preset["OutfitDraft"]["Item"]["Item"][0]["Item"][0]["Slot"], "HeadAccessory");

    // The three bad texts are an unknown item, a document of the wrong shape and one that breaks
    // off. nlohmann's own exceptions do not derive from std::runtime_error, so ReadOutfit may not
    // let one through as it is.
    preset["OutfitDraft"]["Item"]["ItemId"] = "unknown";
    for (const auto& text : {preset.dump(), std::string("[]"), std::string("{")}) {
        EXPECT_THROW(ReadOutfit(text, library), std::runtime_error) << text;
    }
}

TEST_F(Baking, StretchesOrCutsTheCatalogueToACount) {
    // A set drops repeats, so 50 entries show that the items which fill up the list have ids of
    // their own.
    std::set<std::string> ids;
    const Json list = Json::parse(ItemList(library, 50));
    for (const auto& item : list["Items"]) ids.insert(item["AvatarItem"]["itemID"].get<std::string>());
    EXPECT_EQ(ids.size(), 50u);
    // Sam wears five items, which cannot all be among two, so the preset drops out.
    EXPECT_TRUE(Json::parse(PresetList(library, 2))["Outfits"].empty());
}

TEST_F(Baking, MakesAPictureOfEachSymbol) {
    sources.Add("sprites/Icons.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 2 2" fill="#f00">
        <symbol id="Top" viewBox="0 0 4 2"><rect width="4" height="1"/></symbol><symbol id="Big" width="16"/></svg>)");
    tree = Bake(library, 1);
    const Image top = Image::Decode(tree.at("resources/Icons/Top.png")).value();
    // Top has no size of its own and takes the 8 by 4 of the root. Its rectangle covers the upper
    // half of the view box, and rows count from the bottom, so row 3 is red and row 0 is clear.
    EXPECT_EQ(top.At(0, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(top.At(0, 0).a, 0);
    EXPECT_EQ(Image::Decode(tree.at("resources/Icons/Big.png"))->Width(), 16);
}

TEST(Studio, KeepsClearPlasticSeeThroughOnAClearBackground) {
    const SmallSources sources;
    sources.Add("new.art",
                "part orb { ball 1 }; items Brickling HeadAccessory { Solid t orb:cherry; Clear t orb:clear-aqua }");
    const Library library(sources.Path());
    Studio studio(library);
    // The two new items have to be the last in the library, Solid before Clear.
    const Image solid = studio.Thumbnail(library.items.end()[-2]), clear = studio.Thumbnail(library.items.back());
    EXPECT_EQ(solid.At(0, 0).a, 0);
    EXPECT_EQ(solid.At(128, 110).a, 255);
    EXPECT_GT(solid.At(128, 110).r, 2 * solid.At(128, 110).b);
    EXPECT_THAT(clear.At(128, 110).a, ::testing::AllOf(::testing::Gt(40), ::testing::Lt(220)));
}

}  // namespace
}  // namespace Content
