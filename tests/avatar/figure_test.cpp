/*
 * Dresses figures from the fitting room and checks what the avatar, its scene objects and its
 * materials look like afterwards. Most tests take a bare figure of one type, wear or remove items,
 * step some frames so that deferred changes take effect, and then compare transforms, item lists,
 * outfit JSON or colours. Two tests leave the items aside and compare recoloured paint maps pixel
 * by pixel. Several demand an empty warning log at the end, so a warning from any step before it
 * fails them.
 */
#include <numeric>

#include "avatar/figure/animated_cloth.h"
#include "avatar/figure/skin_paint_maps.h"
#include "avatar/fitting_test.h"
#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "frame/enums.h"
#include "model/materials/material_factory.h"
#include "support/near.h"
#include "support/pictures.h"

namespace {

using namespace Fitting;
using enum AvatarType;
using testing::IsEmpty;
using Figures = Testing::FittingTest;

// Goes through the kinds by their numbers 0 to 4. A kind numbered higher would go uncounted until
// the array and the bound grow.
std::array<int, 5> LiveCounts() {
    std::array<int, 5> counts;
    for (int kind = 0; kind < 5; ++kind) counts[kind] = LiveCount(LiveKind(kind));
    return counts;
}

TEST_F(Figures, EveryPresetBuildsWritesItselfBackAndLeavesNothingBehind) {
    std::array<int, 5> afterFirstRound{};
    // The first round may fill caches that rightly stay, so the second is measured against the
    // first: only what grows with each round counts as left behind.
    for (int round = 0; round < 2; ++round) {
        for (const OutfitDraftPtr& preset : room.Presets()) {
            const auto [avatar, code] = room.Order(preset);
            ASSERT_EQ(code, AvatarErrorLoadCode::None) << preset->Name;
            EXPECT_EQ(avatar->AllSceneItems.size(), preset->GetItemDrafts().size()) << preset->Name;
            // Three ways to write the outfit, from the built figure and from the draft, must each
            // read back as the same model.
            for (const std::string& form :
                 {avatar->MakeOutfitJsonFromAvatarProperties(), preset->GenerateOutfitJsonFromItemInfoHierarchy(),
                  preset->GetOutfitJsonForShareAvatar()}) {
                const OutfitDraftPtr again = room.service->AvatarGenerator->MakeOutfit(form);
                EXPECT_EQ(again->State, OutfitState::Valid) << form;
                EXPECT_EQ(again->outfitDraftModel, preset->outfitDraftModel) << form;
            }
            Step(2);
            avatar->DestroyAvatar();
        }
        // Lets the destruction of the last figure finish before anything is counted.
        Step(2);
        if (round == 0) afterFirstRound = LiveCounts();
    }
    EXPECT_EQ(LiveCounts(), afterFirstRound);
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
}

// Runs each of its tests once for a Brickling and once for a Puppet.
struct EveryItem : Testing::FittingTest, testing::WithParamInterface<AvatarType> {};
INSTANTIATE_TEST_SUITE_P(, EveryItem, testing::Values(Brickling, Puppet),
                         [](auto test) { return PLIX::EnumName(test.param); });

TEST_P(EveryItem, EquipsOnEveryFieldThatItFitsWithEveryVertexWeighted) {
    const auto avatar = Bare(GetParam());
    for (const ItemDraftPtr& item : FittingRoom::ItemsFor(GetParam())) {
        // Tries both fields, as an item may fit just one of them; a failure is an item that fits
        // neither.
        const auto first = FittingRoom::Wear(*avatar, item, 0), second = FittingRoom::Wear(*avatar, item, 1);
        ASSERT_TRUE(first || second) << item->ItemName;
        Step();
        // The weights are checked only after essential items, though then on all skinned meshes of
        // the figure.
        if (!Avatar::IsEssential(item->ItemType)) continue;
        for (const auto& renderer : avatar->AnimatedGO->GetComponentsInChildren<SkinnedMeshRenderer>()) {
            // Meshes moved by a cloth are left out of the check.
            if (renderer->Owner().GetComponent<Cloth>()) continue;
            const auto& weights = renderer->sharedMesh->BoneWeights();
            ASSERT_EQ(std::ssize(weights), renderer->sharedMesh->VertexCount()) << renderer->Owner().Path();
            // A vertex passes if its weights add up to 1 within 0.001: 0.5 + 0.3 + 0.2 does, while
            // 0.5 + 0.3 = 0.8 would leave it partly behind when its bones move.
            const auto unweighted = std::ranges::count_if(weights, [](const BoneWeight& vertex) {
                return std::abs(std::accumulate(vertex.weights.begin(), vertex.weights.end(), 0.0f) - 1) > 1e-3f;
            });
            EXPECT_EQ(unweighted, 0) << item->ItemName << ": " << renderer->Owner().Path();
        }
    }
    // The scene items and the list of worn drafts are kept separately and must not drift apart.
    EXPECT_EQ(avatar->AllSceneItems.size(), avatar->GetAllAvatarItems().size());
    EXPECT_FALSE(SceneObject::Find("0")) << "a marker cube";
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
}

TEST_P(EveryItem, IsPlacedAlikeWhateverThePoseAndPlaceOfTheRig) {
    const auto still = Bare(GetParam()), moving = Bare(GetParam());
    Transform& rig = moving->AnimatedGO->GetTransform();
    // Moved, turned, halved and in the middle of a wave: an item placed by world coordinates
    // without allowing for any of these would end up with other local values than on the still
    // figure.
    rig.SetPosition({7, 1, -3});
    rig.SetLocalEulerAngles({0, 130, 0});
    rig.SetLocalScale(Vector3(0.5f));
    rig.Owner().GetComponent<Animator>()->Play("Wave", 0.3f);
    for (const ItemType type : {ItemType::HandAccessory, ItemType::NeckAccessory, ItemType::Cape, ItemType::Head}) {
        const Transform& expected = FittingRoom::Wear(*still, Any(GetParam(), type))->GetTransform();
        Step();
        const Transform& actual = FittingRoom::Wear(*moving, Any(GetParam(), type))->GetTransform();
        EXPECT_LT(glm::distance(actual.LocalPosition(), expected.LocalPosition()), 1e-3f) << PLIX::EnumName(type);
        // The item keeps a local scale of 1 and takes the rig's 0.5 from its parents; a
        // compensating 2 would show here.
        EXPECT_LT(glm::distance(actual.LocalScale(), Vector3(1)), 1e-3f) << PLIX::EnumName(type);
        EXPECT_LT(Angle(actual.LocalRotation(), expected.LocalRotation()), 0.1f) << PLIX::EnumName(type);
    }
    // Fitting must leave the rig turned as it was.
    EXPECT_NEAR(rig.LocalEulerAngles().y, 130, 1e-3f);
}

TEST_F(Figures, ReplacingKeepsWhatHangsOnEssentialsAndRemovingTakesItAlong) {
    const auto avatar = Bare(Puppet);
    const auto hair = FittingRoom::Wear(*avatar, Any(Puppet, ItemType::HairAccessory));
    // Torso and head are replaced beneath the hair accessory, which must come through both
    // changes.
    FittingRoom::Wear(*avatar, Any(Puppet, ItemType::Torso));
    FittingRoom::Wear(*avatar, Any(Puppet, ItemType::Head));
    EXPECT_TRUE(avatar->RemoveItem(ItemType::Head, 0));
    Step();
    EXPECT_TRUE(hair);
    // Even removing the head left the hair accessory in place and five items on the figure.
    EXPECT_EQ(avatar->GetAllAvatarItems().size(), 5u);

    std::vector<ItemType> removed;
    avatar->ItemChanged.Add([&](Ref<SceneItem>, ItemType type, int) { removed.push_back(type); });
    avatar->RemoveItem(ItemType::HeadAccessory, 0);
    // Listeners are not called from within RemoveItem but by the next frame.
    EXPECT_THAT(removed, IsEmpty());
    Step();
    // The hair accessory goes along with the head accessory and is reported before it, so five
    // items become three.
    EXPECT_THAT(removed, testing::ElementsAre(ItemType::HairAccessory, ItemType::HeadAccessory));
    EXPECT_EQ(avatar->AllSceneItems.size(), 3u);
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
}

TEST_F(Figures, RefusedItemChangesNothing) {
    const auto avatar = Bare(Puppet);
    const std::string before = avatar->MakeOutfitJsonFromAvatarProperties();
    const ItemDraftPtr belt = Any(Brickling, ItemType::Waist);
    // Loaded beforehand, so that the refusal below cannot be put down to missing resources.
    ASSERT_TRUE(FittingRoom::Load(belt));
    // A field of the right type that stands alone and is not one of the avatar's connections.
    // Equipping there throws, while an item that merely does not fit gives false.
    const auto field = Spawn<ConnectionField>(ConnectionInfo{ItemType::Waist});
    EXPECT_THROW(avatar->EquipItem(belt, *field, {}, false), PLIX::Error);
    EXPECT_FALSE(avatar->EquipItem(Any(Brickling, ItemType::Head), 0, false)) << "it has no place on this torso";
    EXPECT_EQ(avatar->MakeOutfitJsonFromAvatarProperties(), before);
}

TEST_F(Figures, TransformEffectsLiftAndAreUndone) {
    const auto avatar = Bare(Brickling);
    for (const auto& [name, lifted] :
         {std::pair("warm scarf", "head_loc"), {"champion belt", "detachTorso_offset_grp"}}) {
        // Looked up by name in the scene, not on the avatar, so a second figure with the same
        // bones could be found in its place.
        const Transform& bone = SceneObject::Find(lifted)->GetTransform();
        const float rest = bone.LocalPosition().y;
        Wear(avatar, name);
        const float raised = bone.LocalPosition().y;
        EXPECT_GT(raised, rest + 0.01f) << name;
        // Wearing the same item again must first undo the old lift. If the lifts added up, the
        // bone would stand at rest plus twice the rise.
        const auto again = Wear(avatar, name);
        EXPECT_NEAR(bone.LocalPosition().y, raised, 1e-5f) << name;
        avatar->RemoveItem(again->BaseItem, false, true);
        EXPECT_NEAR(bone.LocalPosition().y, rest, 1e-5f) << name;
    }
}

TEST_F(Figures, CollisionTestFindsOnlyWhatIsInTheWay) {
    const auto avatar = Bare(Brickling, true);
    const auto helmet = Wear(avatar, "bubble helmet")->BaseItem;
    // Places a candidate on the avatar's field without equipping it, then collects what it runs
    // into. As nothing is worn, the three calls below all meet the same figure with its helmet.
    const auto collisionsOf = [&](std::string_view name, int field) {
        const ItemDraftPtr draft = FittingRoom::Item(Brickling, name);
        EXPECT_TRUE(FittingRoom::Load(draft));
        const auto candidate = Avatar::CreateItemContainer(draft);
        EXPECT_TRUE(avatar->SetupAndConnectBaseItem(*avatar->GetConnection(draft->ItemType, field), *candidate, true));
        avatar->TestItemForCollisions(*candidate, {});
        return candidate->CollisionItem.collidingItems;
    };
    EXPECT_THAT(collisionsOf("bushy beard", 1), testing::ElementsAre(helmet));
    EXPECT_THAT(collisionsOf("star shades", 1), IsEmpty());
    EXPECT_THAT(collisionsOf("bubble helmet", 0), IsEmpty()) << "what it would replace";
}

TEST_F(Figures, SkinColourIsEachFiguresOwn) {
    const auto light = Bare(Puppet), deep = Bare(Puppet);
    light->ChangeFigureSkinColor("651");
    deep->ChangeFigureSkinColor("652");
    Step();
    // Counts the renderers whose material has exactly the given colour; those without a material
    // are passed over.
    const auto surfacesOf = [](Ref<Avatar> avatar, int colour) {
        return std::ranges::count_if(
            avatar->AnimatedGO->GetComponentsInChildren<Renderer>(), [&](const auto& renderer) {
                const auto material = renderer->SharedMaterial();
                return material && material->MainColor() == MaterialFactory::Instance().GetMaterialColor(colour);
            });
    };
    EXPECT_GE(surfacesOf(light, 651), 3);
    // Both figures have the same parts, so the same number must change on each.
    EXPECT_EQ(surfacesOf(deep, 652), surfacesOf(light, 651));
    // A material shared between the two would carry one figure's colour over to the other.
    EXPECT_EQ(surfacesOf(light, 652) + surfacesOf(deep, 651), 0);
}

TEST_F(Figures, ARecolouredPaintMapIsSharedOnlyByWhatShowsThatMapInThatColour) {
    const Color light{0.973f, 0.816f, 0.706f}, deep{0.541f, 0.337f, 0.220f}, ink{0.8f, 0.1f, 0.1f};
    const Color wanted = MaterialFactory::Instance().GetMaterialColor(652);
    // Makes a map one pixel high with one pixel per colour, so its order can be read straight from
    // the list.
    const auto mapOf = [](std::initializer_list<Color> colours) {
        Image image(int(colours.size()), 1);
        int x = 0;
        for (const Color& colour : colours) image.At(x++, 0) = Color32::From(colour);
        return std::make_shared<Texture>(image, TextureFormat::Rgba32, false);
    };
    // Both maps hold the same colours in another order, so a lookup that goes by size or by the
    // set of colours would mix them up.
    std::shared_ptr<TextureSource> skinAndInk = mapOf({light, ink, deep, ink}),
                                   inkAndSkin = mapOf({ink, light, ink, deep});

    auto recoloured = SkinPaintMaps::Recoloured(skinAndInk, wanted);
    EXPECT_EQ(SkinPaintMaps::Recoloured(skinAndInk, wanted), recoloured);
    const auto other = SkinPaintMaps::Recoloured(inkAndSkin, wanted);
    const auto otherColour = SkinPaintMaps::Recoloured(skinAndInk, light);
    EXPECT_NE(other, recoloured);
    EXPECT_NE(otherColour, recoloured);

    const auto expect = [&](const std::shared_ptr<TextureSource>& target, std::initializer_list<Color> colours) {
        const Image pixels = Graphics::ReadPixels(target);
        int x = 0;
        for (const Color& colour : colours) EXPECT_THAT(pixels.At(x++, 0), Testing::IsColor(colour, 1)) << x;
    };
    // The light and the deep tone both turn into the wanted colour, and ink stays as it is.
    expect(recoloured, {wanted, ink, wanted, ink});
    expect(other, {ink, wanted, ink, wanted});
    expect(otherColour, {light, ink, light, ink});

    // Once nothing holds it, or its map is gone, a recolouring is made afresh, from the map as it is then.
    const std::weak_ptr<TextureSource> dropped = recoloured;
    recoloured.reset();
    // Whatever remembers the recolourings must not own them, or this one would live on.
    EXPECT_TRUE(dropped.expired());
    const auto again = SkinPaintMaps::Recoloured(skinAndInk, wanted);
    expect(again, {wanted, ink, wanted, ink});
    // Assigning frees the old map while its recolouring is still held by the variable above. The
    // new map may even get the old address, so an address alone must not be enough to find that
    // recolouring again.
    skinAndInk = mapOf({ink, ink, light, light});
    const auto fresh = SkinPaintMaps::Recoloured(skinAndInk, wanted);
    EXPECT_NE(fresh, again);
    expect(fresh, {ink, ink, wanted, wanted});
}

TEST_F(Figures, PaintMapsAreRecolouredAsThePictureShaderWouldWhereverTheirPixelsAre) {
    // Steps from each skin tone towards ink, across the band where the shift fades out, and clear pixels beside them.
    const Color ink{0.3f, 0.6f, 0.9f};
    Image image(24, 3);
    for (int x = 0; x < 24; ++x) {
        const Color tone = x < 12 ? Color{0.973f, 0.816f, 0.706f} : Color{0.541f, 0.337f, 0.220f};
        // Runs from 0 to 11 / 40 = 0.275 within each half. At x = 17, in the deep half, it is 5 /
        // 40 = 0.125, so the pixel is 87.5 % skin and 12.5 % ink.
        const float share = float(x % 12) / 40.0f;
        image.At(x, 0) = Color32::From(tone * (1 - share) + ink * share);
        // Every third pixel is opaque skin and those between are clear, so each clear one has skin
        // beside it that filtering can mix in.
        image.At(x, 1) = x % 3 ? Color32{0, 0, 0, 0} : Color32::From(tone);
        image.At(x, 2) = Color32::From((tone * (1 - share) + ink * share).WithAlpha(0.5f));
    }
    const auto texture = std::make_shared<Texture>(image, TextureFormat::Rgba32, false);
    const auto target = std::make_shared<RenderTarget>(24, 3);
    // The same picture as a render target, whose pixels are on the GPU: both kinds of source must
    // give the same result.
    Graphics::Blit(texture, target);

    for (const Color& skin :
         {MaterialFactory::Instance().GetMaterialColor(651), MaterialFactory::Instance().GetMaterialColor(652)}) {
        const auto shader = Material::Create("Hidden/AdjustUV");
        shader->SetMainColor(skin);
        const auto expected = std::make_shared<RenderTarget>(24, 3);
        // What the shader draws is the measure that the recoloured map is held to, within one
        // level.
        Graphics::Blit(texture, expected, *shader, 6);
        const Image wanted = Graphics::ReadPixels(expected);
        for (const std::shared_ptr<TextureSource>& source :
             {std::shared_ptr<TextureSource>(texture), std::shared_ptr<TextureSource>(target)}) {
            // What a surface samples of it: a picture on the GPU is bled again once it is there.
            const auto sampled = std::make_shared<RenderTarget>(24, 3);
            Graphics::Blit(SkinPaintMaps::Recoloured(source, skin), sampled);
            const Image recoloured = Graphics::ReadPixels(sampled);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 24; ++x) {
                    EXPECT_THAT(recoloured.At(x, y), Testing::IsNearColor(wanted.At(x, y), 1)) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(Figures, FaceBlinksAndCapeSwaysAlsoOnACopy) {
    const auto original = Bare(Brickling);
    FittingRoom::Wear(*original, Any(Brickling, ItemType::Cape));
    Step(5);
    const auto copy = Instantiate(*original->AnimatedGO);
    // Only the copy stays active, so what moves from here on is the copy's own face and cape.
    original->AnimatedGO->SetActive(false);
    copy->GetComponent<Animator>()->Play("Spin");

    const auto face = copy->GetComponentInChildren<FaceDecoPlayer>()->Owner().GetComponent<Renderer>();
    const auto cape = copy->GetComponentInChildren<AnimatedCloth>()->Owner().GetComponent<SkinnedMeshRenderer>();
    const auto neutral = face->SharedMaterial()->MainTexture();
    std::set<std::shared_ptr<TextureSource>> frames;
    float furthest = 0;
    // 240 steps of 0.02 s are 4.8 s, in which the face has to show at least three different
    // pictures.
    for (int frame = 0; frame < 240; ++frame) {
        engine->Step(0.02f);
        frames.insert(face->SharedMaterial()->MainTexture());
        // There may be no deformation in a frame, which is then passed over; if there never were
        // one, the distance would stay 0 and fail the test.
        if (const Deformation* shape = cape->CurrentGeometry().deformation) {
            // Follows the last vertex from its place in the undeformed mesh, which the cloth must
            // leave untouched for this to mean anything.
            furthest = std::max(furthest, glm::distance(shape->positions.back(), cape->sharedMesh->Positions().back()));
        }
    }
    EXPECT_GE(frames.size(), 3u);
    // Over 0.1 the cape does sway; under 1 it has not flown off.
    EXPECT_TRUE(furthest > 0.1f && furthest < 1) << furthest;
    // The copy blinks on a material of its own: with a shared one, the original's face would have
    // changed as well.
    EXPECT_EQ(original->FacialExpressionPlayer->faceMat->MainTexture(), neutral);
    copy->GetComponentInChildren<Avatar>()->DestroyAvatar();
}

TEST_F(Figures, TheCapesWindBlowsAlongTheWorldWhicheverWayTheFigureIsTurned) {
    const auto avatar = Bare(Brickling);
    FittingRoom::Wear(*avatar, Any(Brickling, ItemType::Cape));
    const auto cape = avatar->AnimatedGO->GetComponentInChildren<AnimatedCloth>();
    const auto cloth = cape->Owner().GetComponent<Cloth>();
    for (const float yaw : {0.0f, 90.0f, 180.0f, -135.0f}) {
        avatar->AnimatedGO->GetTransform().SetEulerAngles({0, yaw, 0});
        // The cape works out its wind as frames run, so the new heading needs some before it
        // shows.
        Step(2);
        // The cloth holds its wind in the cape's local space, and this turns it back to the
        // world's. Were the yaw the only turn, at 90 degrees the local wind would lie along x, yet
        // it must come out along the world's -z.
        const Vector3 wind = cape->GetTransform().TransformDirection(cloth->externalAcceleration);
        EXPECT_THAT(wind, Testing::IsNear(Vector3(0, 0, -cape->windPower), 0.01f)) << yaw;
    }
}

}  // namespace
