/*
 * Builds small archives, pictures and glTF models in memory and checks what loading makes of them.
 * Pictures are followed from the archive through decoding and block compression to the pixels a
 * draw leaves in a render target. Models are checked for mirrored geometry, for skinning that
 * still works in a copy, and for refusal of damaged input with ContentError and no objects left
 * over.
 */
#include "engine/bundles/bundle.h"

#include "engine/core/random.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/test_bundles.h"

namespace Kiro {
namespace {

using namespace Testing;
using BundleTest = EngineTest;

TEST_F(BundleTest, NamesItsObjectsByKindAndNoticesDamage) {
    // An object is asked for by its name without the extension, and the kind of the request picks
    // the file. So "7" is a model but no texture, while "bad" is found as a picture and fails to
    // decode.
    const Bytes zip =
        MakeZip({{"7.glb", MakeGlb()}, {"blink.0.png", MakePng()}, {"info.json", "{}"}, {"bad.png", "?"}});
    const auto bundle = Bundle::FromMemory(zip);
    EXPECT_EQ(bundle->LoadObject("7")->name, "7");
    EXPECT_EQ(bundle->LoadTexture("blink.0")->Width(), 2);
    EXPECT_EQ(bundle->LoadText("info.json"), "{}");
    EXPECT_FALSE(bundle->LoadTexture("7"));
    EXPECT_THROW(bundle->LoadTexture("bad"), ContentError);

    Bytes flipped = zip;
    // The name is 9 characters long and its stored content follows at once, so this changes the
    // first byte of the content. The sizes still agree; only the content no longer matches what
    // was packed.
    flipped[zip.find("info.json{}") + 9] = '[';
    for (const Bytes& damaged : {Bytes(), Bytes("noise"), zip.substr(0, zip.size() / 2), flipped}) {
        EXPECT_THROW(Bundle::FromMemory(damaged), ContentError);
    }
}

TEST_F(BundleTest, APictureIsCompressedFromItsBledColoursAndReadsAsItsFile) {
    // Clear pixels beside visible ones: bleeding gives them their neighbours' colours.
    Image picture(4, 3);
    picture.At(1, 1) = {200, 40, 10, 255};
    picture.At(2, 0) = {10, 90, 250, 128};
    Image bled = picture;
    bled.BleedColors();
    // If bleeding changed nothing, the comparison further down could not tell whether the loader
    // had bled the picture.
    ASSERT_NE(Image(bled), picture);
    const Bytes zip = MakeZip({{"print.png", picture.EncodePng()}});
    const auto drawn = [](const std::shared_ptr<Texture>& texture) {
        const auto copy = std::make_shared<RenderTarget>(4, 3);
        Graphics::Blit(texture, copy);
        return Graphics::ReadPixels(copy);
    };
    const auto format = ChooseBlockFormat(Texture::OfferedBlocks(), true);
    ASSERT_TRUE(format) << "The test context offers S3TC";
    // Block compression loses detail, so the expected pixels go through the same encoding and the
    // same draw. Comparing with the original picture would fail even for a correct loader.
    const Image expected = drawn(std::make_shared<Texture>(EncodeBlocks(bled, *format, true)));

    for (const bool ahead : {true, false}) {
        const auto bundle = Bundle::FromMemory(zip);
        bundle->DecodePictures(64, true, Texture::OfferedBlocks());
        // Both ways of loading must end in the same texture. LoadTexture returns it already
        // compressed, LoadTextureLater returns one that becomes so when the workers' results are
        // taken.
        const auto texture = ahead ? bundle->LoadTexture("print") : bundle->LoadTextureLater("print");
        ASSERT_TRUE(texture);
        // Decoded ahead, it is encoded ahead too: its first frame only uploads it.
        EXPECT_EQ(texture->IsCompressed(), ahead);
        TakeWorkersResults();
        EXPECT_EQ(texture->Format(), *format) << ahead;
        EXPECT_FALSE(texture->HoldsPixels()) << ahead;
        EXPECT_EQ(drawn(texture), expected) << ahead;
        // The original comes back exactly although the texture holds no pixels and the GPU has a
        // lossy copy, so it must be read from the file.
        EXPECT_EQ(texture->GetImage(), picture) << ahead;
    }
}

TEST_F(BundleTest, MirrorsAModelWithoutTurningItsFacesOrPictures) {
    const GltfModel model = GltfModel::Load(MakeGlb(), "Root");
    const Ref<Transform> shell = model.root->GetTransform().Find("Shell");
    const Mesh& mesh = *shell->Owner().GetComponent<MeshFilter>()->sharedMesh;
    EXPECT_EQ(shell->LocalPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(mesh.Positions()[1], Vector3(-1, 0, 0));
    // Mirroring x alone would reverse the winding. Normals computed anew from the triangles match
    // the stored ones only if the order of the corners was turned as well.
    EXPECT_EQ(SmoothNormals(mesh.Positions(), mesh.Triangles()), mesh.Normals());
    EXPECT_EQ(mesh.Uvs()[2], Vector2(0, 1));
}

TEST_F(BundleTest, ACopyOfASkinnedModelFollowsItsOwnAnimatedBones) {
    const GltfModel model = GltfModel::Load(MakeGlb(), "Root");
    const Ref<SceneObject> copy = Instantiate(*model.root);
    const auto skin = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_THAT(skin->SkinnedPositions()[0], IsNear(Vector3(0)));

    const AnimationChannel& channel = model.animations.at(0).channels.at(0);
    // The channel's path is looked up below the copy's root, so the bone found is the copy's own
    // and not the model's.
    const Ref<Transform> bone = copy->GetTransform().Find(channel.path);
    const Vector4 last = channel.values.back();
    // The channel keeps x, y, z, w, whereas the constructor takes w first.
    bone->SetLocalRotation(Quaternion(last.w, last.x, last.y, last.z));
    // In the file's frame, a quarter turn about (1, 0, 0) takes the origin to (1, -1, 0).
    EXPECT_THAT(skin->SkinnedPositions()[0], IsNear(Vector3(-1, -1, 0)));
    EXPECT_EQ(model.animations[0].length, 2);
    EXPECT_EQ(bone->Owner().GetComponent<NodeExtras>()->json, R"({"reach":3})");
}

TEST_F(BundleTest, RefusesAModelThatPointsOutsideItselfAndLeavesNothingBehind) {
    // Each path is a JSON pointer into the model and each value is raw JSON, so strings bring
    // their own quotes. The huge numbers aim at 64-bit wrap-around: at 12 bytes an element,
    // 1537228672809129302 elements come to 2^64 + 8 bytes, which wraps to 8, and the offset
    // 18446744073709551612 is 2^64 - 4. 1e300 is valid JSON but too large for a float.
    const std::pair<const char*, std::string> changes[] = {
        {"/accessors/3/byteOffset", "2"},
        {"/accessors/0/count", "4"},
        {"/accessors/1/count", "2"},
        {"/accessors/0/count", "1537228672809129302"},
        {"/accessors/0/byteOffset", "18446744073709551612"},
        {"/accessors/0/bufferView", "99"},
        {"/accessors/3/bufferView", "-2"},
        {"/accessors/0/type", R"("VEC2")"},
        {"/accessors/4/bufferView", "1"},
        {"/accessors/8/count", "1"},
        {"/bufferViews/0/byteLength", "100000"},
        {"/bufferViews/0/byteStride", "252"},
        {"/buffers/0/uri", R"("/etc/passwd")"},
        {"/buffers/0/byteLength", "100000"},
        {"/meshes/0/primitives/0/attributes/POSITION", "99"},
        {"/meshes/0/primitives/0/indices", "99"},
        {"/nodes/1/mesh", "1"},
        {"/nodes/3/children", "[0]"},
        {"/nodes/1/translation", "[1e300, 0, 0]"},
        {"/nodes/1/extras", std::string(100, '[') + std::string(100, ']')},
        {"/skins/0/joints", "[4, 77]"},
        {"/images", R"([{"bufferView": 99, "mimeType": "image/png"}])"},
        {"/animations/0/channels/0/target/node", "6"},
        {"/scenes", "[]"},
    };
    for (const auto& [path, value] : changes) {
        // In a JSON patch, "add" replaces a member that is already there, so one operation serves
        // both for changing and for inserting.
        const std::string patch = std::string(R"([{"op": "add", "path": ")") + path + R"(", "value": )" + value + "}]";
        EXPECT_THROW(GltfModel::Load(MakeGlb(patch), "Root"), ContentError) << path << " = " << value;
    }

    // Whatever single byte is wrong, the file either loads or is refused.
    const Bytes sound = MakeGlb();
    for (std::size_t at = 0; at < sound.size(); ++at) {
        Bytes glb = sound;
        // A digit is drawn from the digits again, so that the JSON tends to stay readable and the
        // wrong number gets as far as the checks behind the parser. Any exception other than
        // ContentError fails the test.
        glb[at] = std::isdigit(std::uint8_t(glb[at])) ? char('0' + Random::Range(0, 10)) : char(Random::Bits());
        try {
            GltfModel::Load(glb, "Root");
        } catch (const ContentError&) {
        }
    }
    // One frame passes before counting, so that work the engine leaves to the frame is done.
    Step();
    EXPECT_EQ(LiveCount(LiveKind::Object), 0);
    EXPECT_EQ(LiveCount(LiveKind::Mesh), 0);
}

}  // namespace
}  // namespace Kiro
