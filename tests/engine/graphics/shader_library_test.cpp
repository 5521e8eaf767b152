#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "support/toy_shapes.h"

namespace Testing {
namespace {

using namespace Kiro;
using ShaderLibrary = EngineTest;

constexpr Color Red{1, 0, 0}, Blue{0, 0, 1};

// Between them the two variants of a pass reach both sides of nearly every #ifdef. A failure is logged as an error.
TEST_F(ShaderLibrary, EveryPassCompilesWithNoKeywordAndWithAll) {
    const auto names = Shader::AllNames();
    ASSERT_THAT(names, testing::Contains("Bricks/Plastic"));
    const auto target = std::make_shared<RenderTarget>(1, 1);
    const auto offscreen = Primitives::Quad();
    for (const std::string& name : names) {
        const auto material = Material::Create(name);
        const Graphics::DrawOptions options{.target = target, .localToWorld = Trs({9, 0, 0}, {})};
        Graphics::DrawMesh(*offscreen, *material, options);
        for (const auto& [keyword, texture, uniform] : material->GetShader()->keywords) {
            texture ? material->SetTexture(*texture, Texture::White()) : material->EnableKeyword(keyword);
        }
        Graphics::DrawMesh(*offscreen, *material, options);
    }
}

// These shaders draw with and without a picture in one program, and an empty picture samples white. The cases take
// turns, twice over, so a program or a texture left from an earlier draw would show.
TEST_F(ShaderLibrary, OneProgramServesMaterialsWithAndWithoutAPicture) {
    const auto picture = [](Color32 color) { return std::make_shared<Texture>(Image(2, 2, color)); };
    const struct {
        const char* shader;
        std::shared_ptr<Texture> texture;
        Color expected;
    } cases[] = {
        {"Interface/Standard", nullptr, Color::White},
        {"Interface/Standard", picture({255, 0, 0, 255}), {1, 0, 0}},
        {"Interface/Standard", picture({0, 0, 255, 255}), {0, 0, 1}},
        {"Unlit/UnlitTextureWriteMaskId", nullptr, {0.5f, 0, 0}},
        {"Unlit/UnlitTextureWriteMaskId", picture({0, 0, 0, 0}), Color::Black},
        {"Unlit/UnlitTextureWriteMaskId", picture({255, 255, 255, 255}), {0.5f, 0, 0}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [shader, texture, expected] : cases) {
            const auto target = std::make_shared<RenderTarget>(8, 8);
            Graphics::Clear(target, Color::Black);
            const auto material = Material::Create(shader);
            material->SetFloat("_Mark", 0.5f);
            if (texture) material->SetTexture("_MainTex", texture);
            Graphics::DrawMesh(*Primitives::Quad(), *material,
                               {.target = target, .localToWorld = Trs({}, {}, Vector3(2))});
            EXPECT_THAT(Graphics::ReadPixels(target).At(4, 4), IsColor(expected, 1))
                << shader << (texture ? " with a picture" : " without a picture") << ", round " << round;
        }
    }
}

// A switch is a keyword that sets a uniform instead of making a program of its own. The cases take turns, twice over,
// so a value left from the draw before would show: a print's back in its own colour or in paper white, and a clear
// quad that the mask cuts away only while the global keyword is on.
TEST_F(ShaderLibrary, ASwitchTakesEffectInTheDrawThatSetsItAndNoLonger) {
    ShaderGlobals().SetTexture("_MarkTex", std::make_shared<Texture>(Image(2, 2, {0, 0, 0, 255})));
    const auto turned = Quaternion(glm::radians(Vector3(0, 180, 0)));
    const struct {
        const char* shader;
        const char* keyword;
        bool global;
        Color expected;
    } cases[] = {
        {"Bricks/Decoration", "COLOR_ON_BOTH_SIDES", false, Red},
        {"Bricks/Decoration", nullptr, false, Color(0.95f, 0.95f, 0.95f)},
        {"Unlit/Transparent", "USE_CLIP", true, Blue},
        {"Unlit/Transparent", nullptr, true, Red},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [shader, keyword, global, expected] : cases) {
            const auto target = std::make_shared<RenderTarget>(8, 8);
            Graphics::Clear(target, Blue);
            const auto material = Material::Create(shader);
            material->SetColor("_Color", Red);
            material->SetFloat("_CullMode", float(CullMode::Off));
            material->SetFloat("_Mark", 0.5f);
            if (keyword) (global ? ShaderGlobals() : *material).EnableKeyword(keyword);
            Graphics::DrawMesh(*Primitives::Quad(), *material,
                               {.target = target, .localToWorld = Trs({}, turned, Vector3(2))});
            if (keyword && global) ShaderGlobals().DisableKeyword(keyword);
            const Color32 pixel = Graphics::ReadPixels(target).At(4, 4);
            const Color seen = pixel.ToColor();
            // Lighting changes the shade of a print, not whether it is grey.
            const bool grey = std::abs(seen.r - seen.g) < 0.05f && std::abs(seen.r - seen.b) < 0.05f;
            if (expected == Red) EXPECT_GT(seen.r - seen.g, 0.2f) << shader << ", round " << round;
            if (expected.r == 0.95f) EXPECT_TRUE(grey && seen.r > 0.3f) << shader << ", round " << round;
            if (expected == Blue) EXPECT_THAT(pixel, IsColor(Blue, 1)) << shader << ", round " << round;
        }
    }
}

// Their code is the same, so they share one program, but each keeps its own render state: one blends, one does not.
TEST_F(ShaderLibrary, ShadersThatShareAProgramKeepTheirOwnState) {
    for (int round = 0; round < 2; ++round) {
        for (const auto& [shader, expected] :
             {std::pair{"Unlit/Texture", Color(1, 0, 0)}, {"Unlit/Transparent", Color(0.5f, 0, 0.5f)}}) {
            const auto target = std::make_shared<RenderTarget>(8, 8);
            Graphics::Clear(target, Blue);
            const auto material = Material::Create(shader);
            material->SetColor("_Color", Red.WithAlpha(0.5f));
            material->SetFloat("_CullMode", float(CullMode::Off));
            Graphics::DrawMesh(*Primitives::Quad(), *material,
                               {.target = target, .localToWorld = Trs({}, {}, Vector3(2))});
            const Color seen = Graphics::ReadPixels(target).At(4, 4).ToColor();
            EXPECT_NEAR(seen.r, expected.r, 0.01f) << shader << ", round " << round;
            EXPECT_NEAR(seen.b, expected.b, 0.01f) << shader << ", round " << round;
        }
    }
}

TEST_F(ShaderLibrary, EveryFamilyIsLitAndLooksDifferentUnderAPlainCamera) {
    Screen().width = 1200;
    Screen().height = 640;
    const auto camera = Spawn<Camera>();
    camera->fieldOfView = 17;
    camera->backgroundColor = Color::FromHex(0x2b3a55);
    camera->GetTransform().SetPosition({0, 0, -33});

    const auto ball = RoundedBox(Vector3(1.7f), 0.85f, 10), block = RoundedBox(Vector3(1.25f), 0.2f);
    constexpr std::uint32_t colors[] = {0xe5293a, 0xc8323c, 0xe9edf2, 0xb4bac4, 0x7c8088,
                                        0xff62c0, 0xf4eefa, 0x5c8fdb, 0xf5be3c};
    constexpr std::uint32_t plastics[] = {0xf7f7f2, 0x24262e, 0xffc21a, 0x1f6fe0, 0x22b055, 0xf6b07a};
    for (int i = 0; i < 9; ++i) {
        const float x = float(i - 4) * 2;
        Place(ball, Plastic(Color::FromHex(0xd08040), ShaderFamilies[i]), {x, 3.6f, 0});
        Place(ball, Plastic(Color::FromHex(colors[i]), ShaderFamilies[i]), {x, 1.6f, 0});
        Place(block, Plastic(Color::FromHex(colors[i]), ShaderFamilies[i]), {x, -0.8f, 0}, {-20, 30, 0});
        Place(block, Plastic(i < 6 ? Color::FromHex(plastics[i]) : Color::FromHex(plastics[i - 4], 0.5f)),
              {x, -3.2f, 0}, {-20, -30, 0});
    }
    const Image sheet = Graphics::CaptureScreen();
    KeepPicture("families", sheet);

    // The top row has one colour throughout, so any difference between its balls comes from the family.
    const auto ballAt = [&](int i) {
        const Vector3 centre = camera->WorldToScreenPoint({float(i - 4) * 2, 3.6f, 0});
        return sheet.Cropped({int(centre.x) - 36, int(centre.y) - 36, 72, 72});
    };
    for (int i = 0; i < 9; ++i) {
        const Image own = ballAt(i);
        EXPECT_GT(own.At(20, 56).r, own.At(52, 16).r + 20) << ShaderFamilies[i] << " is not lit from the upper left";
        for (int j = 0; j < i; ++j) {
            const Image other = ballAt(j);
            int differing = 0;
            for (int p = 0; p < 72 * 72; ++p) differing += std::abs(own.Pixels()[p].g - other.Pixels()[p].g) > 10;
            EXPECT_GT(differing, 250) << ShaderFamilies[i] << " looks like " << ShaderFamilies[j];
        }
    }
}

}  // namespace
}  // namespace Testing
