/*
 * Feeds BLDX text to the model reader and checks the objects or the exception that come out. Small
 * builders wrap a fragment in the elements it needs, so that a case shows only the attributes it
 * is about. One larger document covers the links between elements, and it is read again under
 * older version numbers and with random damage. The recovery of a rotation from a matrix is tested
 * apart, without a document.
 */
#include "qorlib/model_factory.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>
#include <random>

#include "qorlib/log.h"

namespace PLIX::QORLib {
namespace {

using ModelFactory::Create;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Shader = SurfaceDescription::Shader;

// The version is cut at its first dot, so 5.14 becomes major 5 and minor 14. The pieces stay text,
// which lets a case pass 6.x. With no dot, npos + 1 wraps to 0 and the whole text lands in both
// attributes.
std::string Document(std::string_view version, std::string_view body = "") {
    const std::size_t dot = version.find('.');
    return fmt::format("<BLDX versionMajor='{}' versionMinor='{}' name='Kite'>{}</BLDX>", version.substr(0, dot),
                       version.substr(dot + 1), body);
}

// Brick and part can both be 0, because their ids are numbered apart.
std::string OnePart(std::string_view attributes, std::string_view children = "", std::string_view version = "6.0") {
    return Document(version, fmt::format("<Bricks><Brick refID='0'><Part refID='0' {}>{}</Part></Brick></Bricks>",
                                         attributes, children));
}

// The model is released on return and only the part is held, so do not rely on its weak link to
// the parent here.
std::shared_ptr<Part> FirstPart(const std::string& document) { return Create(document)->Bricks.at(0)->Parts.at(0); }

Transformation PoseOf(std::string_view attributes) {
    return FirstPart(OnePart("", fmt::format("<Bone refID='0' {}/>", attributes)))->Bones.at(0)->Transformation;
}

// The order is part of the test. The group and the sticker refer to bricks and parts that come
// later, so links can be settled only once their targets are read. The odd spacing, mixed case,
// signs and exponents must be accepted, and the entries 5 and a:b:c have the wrong number of
// fields.
constexpr std::string_view Kite = R"(
    <Meta><!-- by hand --><Application name='Workbench' build='7'/></Meta>
    <GroupSystems><BrickGroupSystem name='Bags'><Group name='First' brickRefs='4, 9'/></BrickGroupSystem></GroupSystems>
    <Bricks>
      <Brick refID='9' designID='50;A' uuid='tail'>
        <Part refID='9' designID='50;A' partType='sticker' decoration='77_3:Top'>
          <Sticker anchor='0.25,+5e-1' stuckToPartRef='2'/>
        </Part>
      </Brick>
      <Brick refID='4' designID='12;' decorationBriefId='40;B' itemNos='1,2'>
        <Behaviors><Spin rate='3'/></Behaviors>
        <Part refID='2' designID='12;1' variantID='34;2' partType='1' materials='101:0,102:mattePLASTIC,5'
              decoration='900;3:Front,901:Back,a:b:c'>
          <Bone refID='0' position=' 1, 2 ,3'/><Bone refID='1'/>
        </Part>
      </Brick>
    </Bricks>)";

TEST(BldxReader, ReadsEveryElement) {
    const auto model = Create(Document("6.0", Kite));
    EXPECT_EQ(model->Name, "Kite");
    ASSERT_EQ(model->Metas.size(), 1u);
    EXPECT_EQ(model->Metas[0].Attributes, (AttributeList{{"name", "Workbench"}, {"build", "7"}}));

    ASSERT_EQ(model->Bricks.size(), 2u);
    const Brick& sail = *model->Bricks[1];
    // Nothing follows the semicolon, so the revision is empty.
    EXPECT_EQ(sail.Design, (Identifier{12, ""}));
    EXPECT_EQ(sail.DecorationBrief, (Identifier{40, "B"}));
    EXPECT_EQ(sail.Behaviors.at(0).Name, "Spin");

    const Part& part = *sail.Parts.at(0);
    EXPECT_EQ(part.Parent.lock().get(), &sail);
    // The type was written as the number 1; the other brick's part gives its type by name.
    EXPECT_EQ(part.PartType, Part::Type::Flex);
    // The variant 34;2 takes the place of the design 12;1.
    EXPECT_EQ(part.Shape(), (Identifier{34, "2"}));
    // Three materials are written and two come back: the 5 has no shader and is left out. The
    // shader can be a number or a name in any case.
    EXPECT_THAT(part.Surfaces, ElementsAre(SurfaceDescription{101, Shader::ShinyPlastic},
                                           SurfaceDescription{102, Shader::MattePlastic}));
    // The colon splits off the surface, then the semicolon splits the name into id and revision.
    // The entry a:b:c is dropped.
    EXPECT_THAT(part.Decorations, ElementsAre(DecorationDescription{"900;3", "Front", "900", "3"},
                                              DecorationDescription{"901", "Back", "901", ""}));
    ASSERT_EQ(part.Bones.size(), 2u);
    EXPECT_EQ(part.Bones[0]->Transformation.Position.KiroValue(), glm::vec3(-1, 2, 3));

    const Part& sticker = *model->Bricks[0]->Parts.at(0);
    // On a sticker, the decoration 77_3:Top names the sheet, 77, and is not kept as a decoration.
    EXPECT_TRUE(sticker.Decorations.empty());
    EXPECT_EQ(sticker.Sticker.StickerSheet, (Identifier{77, ""}));
    EXPECT_EQ(sticker.Sticker.Anchor, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(sticker.Sticker.PartStuckTo.lock().get(), &part);

    // Follows the order of brickRefs, 4 and then 9, not the order of the bricks in the document.
    EXPECT_THAT(model->BrickGroupsSystems.at(0).Groups.at(0).Bricks, ElementsAre(model->Bricks[1], model->Bricks[0]));
}

TEST(BldxReader, ReadsOnlySupportedVersions) {
    // Major and minor are compared as separate whole numbers. Read as a decimal, 5.14 would fall
    // below 5.4.
    for (const char* version : {"5.4", "5.14", "6.0", "6.99"}) EXPECT_NO_THROW(Create(Document(version))) << version;
    for (const std::string version : {"5.3", "5.15", "7.0", "0.0"}) {
        EXPECT_THAT([&] { Create(Document(version)); },
                    ThrowsMessage<VersionException>("Unsupported BLDX version " + version));
    }
}

TEST(BldxReader, FollowsTheOlderDialects) {
    EXPECT_EQ(FirstPart(OnePart("designID='12' version='2'", "", "5.4"))->Design, (Identifier{12, "2"}));
    // In this dialect the version attribute holds the revision. It goes to the variant when there
    // is one, and the design's own revision is then empty.
    const auto variant = FirstPart(OnePart("designID='12' variantID='34' version='2'", "", "5.4"));
    EXPECT_EQ(variant->Design, (Identifier{12, ""}));
    EXPECT_EQ(variant->Variant, (Identifier{34, "2"}));

    // The anchor is read from 5.12 on; before that it stays at zero.
    EXPECT_EQ(FirstPart(Document("5.11", Kite))->Sticker.Anchor, glm::vec2(0));
    EXPECT_EQ(FirstPart(Document("5.12", Kite))->Sticker.Anchor, glm::vec2(0.25f, 0.5f));
}

TEST(BldxReader, PosesFallBackWhenTheCountIsWrong) {
    EXPECT_EQ(PoseOf("position='1,2'").Position.Value, glm::vec3(0));
    EXPECT_EQ(PoseOf("rotation='0,0,0'").Rotation.Value, glm::quat(1, 0, 0, 0));
    // Written as x, y, z, w. Mirroring the x axis negates y and z, and the values are not
    // normalized.
    EXPECT_EQ(PoseOf("rotation='0.1,0.2,0.3,0.9'").Rotation.KiroValue(), glm::quat(0.9f, 0.1f, -0.2f, -0.3f));
    // Eleven numbers, one short of twelve. Unlike a bad rotation attribute, this does not end in
    // the identity.
    EXPECT_EQ(PoseOf("transformation='1,0,0,0,1,0,0,0,1,4,5'").Rotation.Value, glm::quat(0, 0.5f, 0, 0));
    // The last three of the twelve numbers are the position, and they win over the position
    // attribute. 1e-60 is too small for a float and is read as 0 instead of being refused.
    EXPECT_EQ(PoseOf("transformation='1,0,0,0,1,0,0,0,1,4,5,1e-60' position='1,1,1'").Position.Value,
              glm::vec3(4, 5, 0));
}

TEST(Transformation, RecoversTheRotationInEveryBranch) {
    // Each axis has a different largest component. At angle 0.4 the w part is large and the matrix
    // trace positive; at 3.0 and -2.8 w is near 0 and the trace negative, so the rotation has to
    // be recovered from x, y or z.
    for (const glm::vec3& axis : {glm::vec3(5, 1, 2), glm::vec3(1, 5, -2), glm::vec3(-1, 2, 5)}) {
        for (const float angle : {0.4f, 3.0f, -2.8f}) {
            const glm::quat expected = glm::angleAxis(angle, glm::normalize(axis));
            const glm::quat found = Transformation(glm::mat4_cast(expected)).Rotation.Value;
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is ignored.
            EXPECT_NEAR(std::abs(glm::dot(found, expected)), 1, 1e-6f) << angle;
        }
    }
}

TEST(BldxReader, LogsAndThrowsWhatIsWrong) {
    // Pairs a document with a piece of the expected message. Type 2 is a sticker, which takes
    // exactly one decoration, with sheet and number joined by an underscore.
    const std::pair<std::string, const char*> cases[] = {
        {"", "No document element"},
        {"<BLDX versionMajor='6'><Bricks></BLDX>", "mismatch"},
        {"<Model/>", "Required XML tag not found BLDX"},
        {Document("6.x"), "not an integer"},
        {Document("6.0", "<Bricks><Brick/></Bricks>"), "Invalid refId: -1"},
        {Document("6.0", "<Bricks><Brick refID='1'/><Brick refID='1'/></Bricks>"), "used twice"},
        {OnePart("designID='12'"), "Invalid identifier 12"},
        {OnePart("designID='12;1;2'"), "Invalid identifier 12;1;2"},
        {OnePart("designID='99999999999;1'"), "not an integer"},
        {OnePart("materials='1:9'"), "String (9) is not an encoded enum of type"},
        {OnePart("partType='Soft'"), "String (Soft) is not an encoded enum of type"},
        {OnePart("partType='2' designID='5;A' decoration='1_1:A,1_2:B'"),
         "Id:5, Revision:A has invalid decorations: 2"},
        {OnePart("partType='2' decoration='773:Top'"), "<stickersheetid>_<stickernumber> 773"},
        {OnePart("partType='2' decoration='7_3:Top'", "<Sticker stuckToPartRef='8'/>"), "names nothing"},
        {OnePart("", "<Bone refID='0' position='1,nan,3'/>"), "not a finite number"},
    };
    std::string logged;
    // The delegate refers to a local variable and sits in a list that outlives the test, so it has
    // to be taken out again at the end.
    Log::Delegate.emplace_back([&](Log::Severity, const std::string& message) { logged = message; });
    for (const auto& [document, message] : cases) {
        EXPECT_THAT([&] { Create(document); }, ThrowsMessage<FormatException>(HasSubstr(message))) << document;
        EXPECT_THAT(logged, ::testing::AllOf(::testing::StartsWith("Failed to load model: "), HasSubstr(message)));
    }
    Log::Delegate.pop_back();
}

TEST(BldxReader, DamagedDocumentsEndInOneOfTheTwoFailures) {
    using namespace std::string_view_literals;
    // The suffix keeps the length of the literal. Built from a plain char pointer, the view would
    // stop at \0 and lose the last two characters.
    constexpr std::string_view noise = "<>/'\";:,_-+.e019 &\0\xff"sv;
    // A fixed seed lets a failing round be repeated.
    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string document = Document("6.0", Kite);
        // One, two or three edits, in turn from round to round.
        for (int edit = 0; edit <= round % 3; ++edit) {
            // Removes up to two characters and inserts one or none, so an edit can delete, insert,
            // overwrite or change nothing. The position is always below the size, as replace
            // requires.
            document.replace(random() % document.size(), random() % 3, random() % 2, noise[random() % noise.size()]);
        }
        // Other exception types are not caught here, so one of them fails the test. A document
        // that still loads is fine too.
        try {
            Create(document);
        } catch (const VersionException&) {
            ++refused;
        } catch (const FormatException&) {
            ++refused;
        }
    }
    // Guards against a run that proves little because the damage hardly ever mattered: more than a
    // fifth of the documents must be refused.
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace PLIX::QORLib
