// Whole orders: from an address, through the stand-in services and the baked bundles, to a picture.

#include <set>

#include "assets/storage/asset_cache.h"
#include "assets/storage/material_reference_counter.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/queries.h"
#include "frame/utils/text.h"
#include "host/services/services.h"
#include "model/compound_entity_tracker.h"
#include "model/materials/material_extensions.h"
#include "model/materials/material_factory.h"
#include "model/model_generator_service.h"
#include "model/scene/scene_brick.h"
#include "qorlib/model_factory.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/pictures.h"
#include "support/test_bundles.h"

namespace PLIX::ZoruvARO {
namespace {

namespace fs = std::filesystem;
using SceneObjectExtensions::PLIXDestroy;
using ::testing::Contains;
using ::testing::HasSubstr;
using Testing::IsNear;
using enum ModelErrorLoadCode;

// The bricks of the sampler, by their place in its document.
enum SamplerBrick { Plate, Printed, Painted, Blue, Clear, Beacon, Pennant, Hose, Sticker, BrickCount };

class ModelService : public Testing::EngineTest {
protected:
    ModelService() { BaseEndpoints::configurationLinks.live = services.ConfigurationLink(); }

    // Forget runs while services and the other members still exist; they are destroyed after this
    // body.
    ~ModelService() override { Forget(); }

    static fs::path CopyOfBakedContent(const fs::path& folder) {
        fs::copy(Paths().applicationData / "service", folder, fs::copy_options::recursive);
        return folder;
    }

    /// Leaves only what is on the disk, as the end of the process would.
    void Forget() {
        if (service) service->TearDown();
        CompoundEntityTracker::Instance().Clear();
        AssetCache::ClearCache(true);
    }

    bool Launch() {
        Forget();
        // Empty while the service is still starting, so a timeout and a reported failure both
        // return false.
        std::optional<bool> ready;
        service = ModelGeneratorService::CreateInstance({}, [&](bool success) { ready = success; });
        return StepUntil([&] { return ready.has_value(); }) && *ready;
    }

    BuiltModel Order(const std::string& file = "sampler.bldx") {
        std::optional<BuiltModel> built;
        // The finished draft is kept in the member, where FailedIds reads it, because a failed
        // order may have no root to ask.
        service->PlaceModelOrder({.Url = services.BaseUrl() + "/models/" + file,
                                  .Method = LoadMethod::WEB,
                                  .FinishedModelCallback = [&](auto root, auto code) { built = {root, code}; },
                                  .FinishedDraftCallback = [&](const auto& made) { draft = made; },
                                  .SkuId = "1",
                                  .VxId = "1",
                                  .InterruptModelOnFail = false,
                                  .BuildCollisionVolumes = true});
        EXPECT_TRUE(StepUntil([&] { return built.has_value(); }));
        return built.value();
    }

    void Fail(const std::string& text, std::string_view how) {
        // An unknown word for the fault throws. A fault stays in force until the list is cleared,
        // over later launches too.
        services.GetFaults().Add(text, StandIn::Fault::Parse(how).value());
    }

    std::string DesignOf(SamplerBrick brick) const {
        // The enumerator is an index into the document's bricks, so the enum has to follow the
        // order in the sampler.
        const auto model = QORLib::ModelFactory::Create(Files::Read(content / "models/sampler.bldx").value());
        return std::to_string(model->Bricks.at(brick)->Design.Id);
    }

    /// A new release of a brick's bundle, as the brick-data service would put it out: the archive and its checksum.
    void Publish(const std::string& design, const Bytes& archive) const {
        Files::Replace(content / "bricks" / design / "A.zip", archive);
        Bytes manifest = Files::Read(content / "manifest.xml").value();
        // Finds the bundle's id first and then the next checksum after it; 10 is the length of
        // checksum=" and 32 that of the hash in hex. The id has to be listed, with its checksum
        // behind it.
        const std::size_t checksum = manifest.find("checksum=\"", manifest.find("id=\"" + design + "\"")) + 10;
        manifest.replace(checksum, 32, Hash128::Of(archive).ToString());
        Files::Replace(content / "manifest.xml", manifest);
    }

    std::vector<std::string> FailedIds() const {
        std::vector<std::string> ids;
        for (const AssetPtr& asset : draft->FailedAssets) ids.push_back(asset->Args.ID);
        return ids;
    }

    const fs::path content = CopyOfBakedContent(dataFolder.Path() / "content");
    // Declared after content, because members are initialised in this order and the services are
    // given that folder.
    StandIn::Services services{{.dataFolder = dataFolder.Path() / "services", .contentFolder = content}};
    Ref<ModelGeneratorService> service;
    std::shared_ptr<ModelDraft> draft;
};

/// The same archive with another comment. Without one, it ends with the two bytes that give the comment's length.
Bytes WithComment(Bytes archive, std::string_view comment) {
    // The length is stored low byte first, so "again" gives the bytes 5 and 0. The high byte is
    // fixed at 0, which limits the comment to less than 256 characters. The packed files stay the
    // same while the checksum changes.
    archive.replace(archive.size() - 2, 2, {char(comment.size()), 0});
    return archive.append(comment);
}

/// A valid archive whose triangle uses three vertices of a mesh that has two.
Bytes WithIndicesOutOfRange(const std::string& id) {
    // Position becomes the single attribute, so accessor 0 alone decides how many vertices the
    // mesh has, and the index of the third points past the end.
    return Testing::MakeZip({{id + ".glb", Testing::MakeGlb(R"([
        {"op": "replace", "path": "/accessors/0/count", "value": 2},
        {"op": "replace", "path": "/meshes/0/primitives/0/attributes", "value": {"POSITION": 0}}])")}});
}

TEST_F(ModelService, BuildsTheSamplerAsItsDocumentDescribesIt) {
    ASSERT_TRUE(Launch());
    const auto [root, code] = Order();
    ASSERT_EQ(code, None);
    EXPECT_THAT(Logged(LogLevel::Warn), ::testing::IsEmpty());

    const auto bricks = root->GetComponentsInChildren<SceneBrick>();
    ASSERT_EQ(bricks.size(), BrickCount);
    EXPECT_THAT(bricks[Sticker]->GetBrickBounds().center, IsNear({0, 0.8f, 1.6f}, 0.05f));
    EXPECT_NEAR(bricks[Sticker]->DieCut()->size.x, 0.8f, 0.01f);
    EXPECT_LT(bricks[Hose]->GetBrickBounds().Min().x, -1.9f) << "it bends towards the beacon";
    const auto hit = Physics::Raycast({{1.6f, 9, 0.8f}, -Axis::Up}, 20);
    EXPECT_EQ(hit.value().collider->Owner().GetComponentInParent<SceneBrick>(), bricks[Painted]);

    const auto camera = Spawn<Camera>();
    camera->fieldOfView = 22;
    camera->backgroundColor = Color::FromHex(0xE8ECF2);
    camera->SetTargetTexture(std::make_shared<RenderTarget>(1280, 880, 24));
    const auto shoot = [&](const std::string& name, const Vector3& from) {
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt({0, 1, 0});
        camera->Render();
        const Image picture = Graphics::ReadPixels(camera->TargetTexture()).Halved();
        Testing::KeepPicture(name, picture);
        return picture;
    };
    shoot("sampler-back", {-5, 4, -11});
    shoot("sampler-below", {3, -8, 10});
    // Shot last because the probes below project their points through the camera, which must still
    // stand where this picture was taken.
    const Image front = shoot("sampler-front", {-3, 5, 11});

    // Seen from the front, the document's x runs to the right. Lighting shifts every colour somewhat.
    const auto colorOf = [](int id) { return MaterialFactory::Instance().GetMaterialColor(id); };
    const Color snow = colorOf(601), cherry = colorOf(610), sunshine = colorOf(615), ocean = colorOf(632);
    // Pairs of points catch a print that is turned the wrong way. The pole at x -1.80 would land
    // at -1.40 if mirrored about -1.60, and the pennant at height 1.0 would drop to 0.6 if flipped
    // about 0.8.
    const std::tuple<const char*, Vector3, Color> probes[] = {
        {"the pole of the printed flag", {-1.80f, 0.55f, 1.6f}, snow},
        {"where a mirrored pole would be", {-1.40f, 0.55f, 1.6f}, cherry},
        {"its pennant", {-1.55f, 1.0f, 1.6f}, snow},
        {"where an upside-down pennant would be", {-1.55f, 0.6f, 1.6f}, cherry},
        {"a knob against the sky", {-2.0f, 2.38f, 0.4f}, sunshine},
        {"the blue brick", {-0.55f, 0.8f, 1.6f}, ocean},
        {"the sticker on it", {0, 0.7f, 1.6f}, snow},
    };
    for (const auto& [what, point, color] : probes) {
        const Vector3 seen = camera->WorldToViewportPoint(QORLib::Position3D{point}.KiroValue());
        EXPECT_THAT(Testing::PixelAt(front, seen.x, seen.y), Testing::IsColor(color, 60)) << what;
    }
    PLIXDestroy(root, true, true);
}

TEST_F(ModelService, ALaterRunFetchesOnlyTheBundlesWhoseChecksumChanged) {
    ASSERT_TRUE(Launch());
    PLIXDestroy(Order().root, true, true);

    // With the downloads of bundles refused, the order can succeed only from what the first run
    // left on the disk.
    for (const char* kind : {"/bricks/", "/decorations/", "/stickersheets/"}) Fail(kind, "500");
    ASSERT_TRUE(Launch());
    const BuiltModel cached = Order();
    EXPECT_EQ(cached.code, None);
    PLIXDestroy(cached.root, true, true);

    const std::string beacon = DesignOf(Beacon);
    // The parts inside are unchanged, but the new checksum makes the cached copy stale. With the
    // fault still in place its download fails, and the beacon is the single bundle missing.
    Publish(beacon, WithComment(Files::Read(content / "bricks" / beacon / "A.zip").value(), "again"));
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Order().code, BadBrickDownload);
    EXPECT_EQ(FailedIds(), std::vector{DesignOf(Beacon)});

    services.GetFaults().Clear();
    EXPECT_EQ(Order().code, None);
}

TEST_F(ModelService, AFaultyBundleFailsTheOrderAndNotTheNextOne) {
    const std::string id = DesignOf(Blue), brick = "Brick with ID: '" + id + "' in revision: 'A'";
    const fs::path file = content / "bricks" / id / "A.zip";
    const Bytes sound = Files::Read(file).value();
    // The inner lambda copies the bytes, since the argument may be a temporary that is gone by the
    // time the loop calls it.
    const auto serve = [&](const Bytes& bytes) { return [=, this] { Publish(id, bytes); }; };
    // Altering the file alone leaves the old checksum in the manifest, and the mismatch is
    // reported. What goes through serve is published with a fitting checksum, so it gets past that
    // test and fails at unpacking or reading. The last one is a sound archive, but of another
    // design.
    const std::pair<Action, std::string> faults[] = {
        {[&] { Files::Replace(file, WithComment(sound, "altered")); }, "does not match its checksum"},
        {[&] { fs::remove(file); }, id},
        {[&] { Fail(id, "truncate"); }, id},
        {[&] { Fail(id, "drop"); }, id},
        {[&] { Fail(id, "garbage"); }, "Can't unpack"},
        {serve(sound.substr(0, sound.size() / 2)), "Can't unpack"},
        {serve(WithIndicesOutOfRange(id)), brick + " is corrupted and could not be decompressed"},
        {serve(*Files::Read(content / "bricks" / DesignOf(Hose) / "A.zip")), brick + " did not have any FBX content"},
    };

    for (const auto& [cause, message] : faults) {
        SCOPED_TRACE(&cause - &faults[0].first);
        // The cause comes before the launch so that the service starts with the changed manifest.
        cause();
        ASSERT_TRUE(Launch());
        log.clear();
        const auto [root, code] = Order();
        EXPECT_FALSE(root);
        EXPECT_EQ(code, BadBrickDownload);
        EXPECT_EQ(FailedIds(), std::vector{id});
        EXPECT_THAT(Logged(LogLevel::Warn), Contains(HasSubstr(message)));
        services.GetFaults().Clear();
        Publish(id, sound);
    }
    // Nothing from the faulty rounds may have stayed in the cache, or this order would fail as
    // well.
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Order().code, None);
}

TEST_F(ModelService, EveryOtherFailureHasItsCode) {
    const Bytes sampler = Files::Read(content / "models/sampler.bldx").value();
    const std::tuple<const char*, const char*, ModelErrorLoadCode, const char*> edits[] = {
        {"versionMajor=\"6\"", "versionMajor=\"7\"", Unsupported, "BLDX version is not supported!"},
        {"Rigid", "Soft", Unknown, "Unknown QORLib Exception -> "},
        {"77_1:", "77_2:", BadBrickDownload, "Sticker Deco '77_2' of sticker ID '2' missing in sticker sheet '1_1_77'"},
        {"\"77;A\"", "\"78;A\"", Unknown, "1_1_78"},
        {":Front", ":Roof", Unknown, "Cannot find decoration surface 'Roof'"},
    };
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Order("missing.bldx").code, MissingModelRecipe);
    for (const auto& [from, to, expected, message] : edits) {
        Files::Replace(content / "models/edited.bldx", Utils::ReplaceAll(sampler, from, to));
        const auto [root, code] = Order("edited.bldx");
        EXPECT_FALSE(root) << to;
        EXPECT_EQ(code, expected) << to;
        EXPECT_THAT(Logged(LogLevel::Warn), Contains(HasSubstr(message)));
    }

    Fail("/bricks/", "stall");
    // Without this the bundles could come from the cache and never meet the stalled downloads.
    BundleCache::Clear();
    ASSERT_TRUE(Launch());
    // The service goes in as a parameter because a coroutine keeps its parameters, while captures
    // would vanish with the temporary lambda before the second is over.
    service->Start([](Ref<ModelGeneratorService> ordered) -> Routine {
        co_await Seconds{1};
        ordered->CancelModelOrders();
    }(service));
    EXPECT_EQ(Order().code, Unknown);
    // A cancelled order still calls back, with the general code Unknown; the draft is what tells a
    // cancellation apart.
    EXPECT_TRUE(draft->IsCancelled());
}

TEST_F(ModelService, TakesNoOrdersWithoutItsConfigurationAndManifest) {
    for (const char* address : {"/appconfig", "/manifest"}) {
        for (const char* how : {"503", "garbage"}) {
            Fail(address, how);
            EXPECT_FALSE(Launch()) << address << " " << how;
            services.GetFaults().Clear();
        }
    }
    // The service is still the one whose last start failed. The order must be refused with a
    // warning and without calling back.
    service->PlaceModelOrder({.FinishedDraftCallback = [](const auto&) { ADD_FAILURE(); }});
    EXPECT_THAT(Logged(LogLevel::Warn), Contains(HasSubstr("ModelGenerator not initialized!")));
}

TEST_F(ModelService, AHundredModelsLaterNothingHasPiledUp) {
    ASSERT_TRUE(Launch());
    std::set<std::string> materials{"decoration_shared_"};
    const auto buildAndDestroy = [&] {
        const Ref<SceneObject> root = Order().root;
        for (const auto& renderer : root->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
            materials.insert(MaterialExtensions::CleanName(*renderer->SharedMaterial()));
        }
        PLIXDestroy(root, true, true);
        // Objects are counted after a Step, once pending destruction has been carried out.
        Step();
        using enum LiveKind;
        return std::vector{LiveCount(Object), LiveCount(Mesh), LiveCount(Material), LiveCount(Texture)};
    };

    // The first one loads what is kept for good: the base materials, and the knobs.
    const std::vector<int> settled = buildAndDestroy();
    for (int round = 0; round < 100; ++round) ASSERT_EQ(buildAndDestroy(), settled) << round;
    for (const std::string& name : materials) {
        EXPECT_EQ(MaterialReferenceCounter::GetRefCount(name), 0) << name;
        EXPECT_FALSE(AssetCache::GetResource<Material>(name)) << name;
    }
    EXPECT_THAT(Logged(LogLevel::Warn), ::testing::IsEmpty());
}

}  // namespace
}  // namespace PLIX::ZoruvARO
