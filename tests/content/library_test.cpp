/*
 * Checks how a Library is read from its sources, first with small broken additions and then with
 * the full set. Mistakes have to surface as an exception from the constructor that names file and
 * line. Clips are judged by where the joints end up once a pose has gone through the skinning
 * matrices, and presets by the extent and triangle count of the scenery built from them.
 */
#include <gmock/gmock.h>

#include "content/sources.h"
#include "content/tool/preview/scenery.h"
#include "support/host_locale.h"
#include "support/near.h"

namespace Content {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using Testing::IsNear;

TEST(Library, NamesTheFileAndLineOfAMistake) {
    // Several cases lean on names that SmallSources already defines: hat is a part there, 7001 is
    // the id of the face plain, and plain and shirt are items. Renaming those would change which
    // complaint comes up.
    const std::pair<const char*, const char*> cases[] = {
        {"part p { box 1", "never closed"},
        {"part p { box 1 att=0,1,0 }", "does not understand 'att=0,1,0'"},
        {"part p { box 1, 2, 3 }", "a number is missing"},
        {"part p { box 1/0 }", "cannot work out"},
        {"part p { box 1 c=1 }", "nothing has the colour c=0"},
        {"part p { box 1; print A 1 at=5,0,0 }", "falls on nothing"},
        {"shape s { s }; part p { s }", "uses itself"},
        {"part hat { box 1 }", "already defined at"},
        {"face zany id=7001 like=puppet", "is taken by"},
        {"face zany id=7030 like=brickling mood=glum", "no mood 'glum'"},
        {"mood glum Wave=frown:.5; face zany id=7030 like=brickling mood=glum", "no expression 'frown'"},
        {"mood glum Wave=smile:2; face zany id=7030 like=brickling mood=glum", "not between 0 and 1"},
        {"items Brickling HeadAccessory { X t hat:mauve }", "no colour 'mauve'"},
        {"items Brickling HeadAccessory { X t hat:snow Front=star }", "no surface 'Front'"},
        {"items Brickling Torso { X t chest:snow hand:snow }", "as=Brickling.arm"},
        {"items Puppet Waist { X t collar:snow }", "cannot wear"},
        {"preset Brickling X plain shirt", "no Legs"},
        {"clip Puppet X 1 { .5 knee=1 }", "no channel 'knee'"},
        {"clip Puppet X 1 { .5; .4 }", "keys must follow each other"},
    };
    const SmallSources sources;
    for (const auto& [text, complaint] : cases) {
        sources.Add("new.art", std::string("# A comment with a { in it\n\n") + text);
        EXPECT_THAT([&] { Library{sources.Path()}; },
                    ::testing::ThrowsMessage<SourceError>(AllOf(HasSubstr("new.art:3: "), HasSubstr(complaint))))
            << text;
    }
}

TEST(Clips, KeepFeetPlantedAndMirrorIntoTheOtherSide) {
    const SmallSources sources;
    sources.Add("new.art", R"(
        clip Puppet Squat 1 { .5 hip.at=.2,-.5,0 hip=10,20,5 armL=-40,10,60 }
        clip Puppet Other 1 like=Puppet.Squat mirror)");
    const Library library(sources.Path());
    const Figure& figure = library.figures.at("Puppet");
    const auto& [stance, clips] = library.repertoires.at("Puppet");
    // Takes the rest position of a joint through its skinning matrix, which gives the place of the
    // joint in the pose. The name has to be a node of the figure, since the index goes straight
    // into both arrays.
    const auto place = [&](const RigPose& pose, const char* name) {
        const int node = figure.FindNode(name);
        return MultiplyPoint(SkinningMatrices(figure, pose)[node], figure.nodes[node].position);
    };

    const auto& frames = clips.at(0).frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The hip moves and turns, yet the foot has to stay within 0.002 of its place in the
        // stance in every frame, so the leg has to make up for it.
        EXPECT_THAT(place(frames[i], "foot_R"), IsNear(place(stance, "foot_R"), 0.002f)) << i;
        EXPECT_THAT(place(clips.at(1).frames[i], "wrist_R"), IsNear(Mirrored(place(frames[i], "wrist_L")), 0.002f))
            << i;
    }
    // Frame 15 is the key at 0.5 of the one-second clip, where the hip is at its lowest.
    EXPECT_NEAR(place(frames[15], "hip").y, 1.45f, 0.001f);
    EXPECT_GT(place(frames[15], "leg_L").z, 0.3f) << "knees bend forward";
    EXPECT_THAT(place(frames.back(), "wrist_L"), IsNear(place(stance, "wrist_L")));
}

TEST(Library, ReadsTheSourcesInATurkishLocaleToo) {
    // Whose tolower keeps I as it is, so that a name with a capital I would name nothing.
    const Testing::InLocale turkish("tr_TR.UTF-8");
    EXPECT_NO_THROW(Library{AVATAR_CONTENT_SOURCES});
}

TEST(Catalogue, PresetsFitTheirSlotAndTheTriangleBudget) {
    const Library library(AVATAR_CONTENT_SOURCES);
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(library.presets.empty());
    for (const auto& preset : library.presets) {
        const auto scenery = Scenery::Of(preset, library.repertoires.at(preset.figure->name).stance, library);
        const Bounds extent = scenery.Extent();
        EXPECT_LE(scenery.TriangleCount(), 30'000u) << preset.name;
        // The slot is 3.95 wide and centred on x = 0, so the farther side counts: a preset from -1
        // to 2 is only 3 wide but fails, because 2 is more than 1.975.
        EXPECT_LE(std::max(extent.Max().x, -extent.Min().x), 3.95f / 2) << preset.name;
        EXPECT_LE(extent.Max().y, 6.9f) << preset.name;
        EXPECT_NEAR(extent.Min().y, 0, 0.03f) << preset.name;
    }
}

}  // namespace
}  // namespace Content
