// avatar-fuzz --target=NAME [libFuzzer's options and corpus folders]. tests/fuzz/run.sh gives each target its seeds.
//
// Each target may refuse its input in the ways that its callers expect. Anything else is a finding: a sanitizer's
// report, another exception, or one that only the engine caught.

#include <unistd.h>

#include "assets/entities/request_operator.h"
#include "assets/entities/rest_helper.h"
#include "avatar/service/avatar_bundle_manifest.h"
#include "builder/host/main_component.h"
#include "builder/host/start_arguments.h"
#include "builder/outfits/outfit_storage.h"
#include "engine/bundles/bundle.h"
#include "engine/core/console.h"
#include "engine/engine.h"
#include "engine/graphics/picture_request.h"
#include "engine/graphics/renderer.h"
#include "frame/logger.h"
#include "host/desktop/script.h"
#include "host/fitting/fitting_room.h"
#include "host/services/services.h"
#include "model/scene/scene_part_geometry.h"
#include "qorlib/errors.h"
#include "qorlib/model_factory.h"

namespace {

using namespace PLIX;
using namespace PLIX::AB;

struct Host : Component, IRESTRequestListener {
    std::string waitingGuid;
    void SendRESTRequest(const std::string& guid, const std::string&, const std::string&, const std::string&) override {
        waitingGuid = guid;
    }
};

struct Scratch {
    ~Scratch() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("avatar-fuzz-{}", getpid());
};

/// The avatar service alone, for the readers of content.
struct Fittings : Scratch {
    Engine engine{{.folders = Folders::BesideProgram(folder), .seed = 1}};
    StandIn::Services services{{.dataFolder = folder / "services"}};
    Fitting::FittingRoom room{services.ConfigurationLink()};
};

/// The engine alone, for what needs nothing else.
struct Bare : Scratch {
    Engine engine{{.folders = Folders::BesideProgram(folder), .seed = 1}};
};

/// The whole product, for the host's messages.
struct Product : Scratch {
    Desktop::HostApp app{{.dataFolder = folder, .headless = true, .noDraw = true, .seed = 1}};
    Ref<Host> host;
};

// The fuzzer ends by exit(), which destroys a thread's objects before the statics that they use.
thread_local std::optional<Bare> bare;
thread_local std::optional<Fittings> fittings;
thread_local std::optional<Product> product;
void (*target)(const std::string&);

template <class Refusal = Error>
void MayRefuse(const Action& read) {
    try {
        read();
    } catch (const Refusal&) {
        return;
    }
}

void FuzzBldx(const std::string& input) {
    MayRefuse<QORLib::VersionException>(
        [&] { MayRefuse<QORLib::FormatException>([&] { QORLib::ModelFactory::Create(input); }); });
}

void Use(const Prototype& prototype) {
    const auto copy = Instantiate(*prototype);
    for (const auto& renderer : copy->GetComponentsInChildren<Renderer>()) renderer->WorldBounds();
    DestroyNow(copy);
}

/// An archive's checksums stop most mutations at the door, so the input also plays each kind of entry.
void FuzzBundles(const std::string& input) {
    MayRefuse<ContentError>([&] {
        const auto bundle = Bundle::FromMemory(input);
        for (const Prototype& object : bundle->LoadAllObjects()) Use(object);
        bundle->LoadAllTextures();
    });
    // As a kind of bundle reads one: a few entries picked, each within a bound far below what the archive may state.
    using enum Bundle::Contents::Which;
    const Bundle::Contents picked{{{Bundle::Kind::Object, First, 4096},
                                   {Bundle::Kind::Texture, All, 4096, {}, 8},
                                   {Bundle::Kind::Text, Last, 4096},
                                   {Bundle::Kind::Text, Named, 4096, "partinfo.json"}},
                                  16384};
    MayRefuse<ContentError>([&] { Bundle::FromMemory(input, picked)->LoadAllTextures(); });
    MayRefuse<ContentError>([&] { Use(GltfModel::Load(input, "Part").root); });
    Image::Decode(input);
    const auto part = SceneObject::Create("Part");
    MayRefuse([&] { ScenePartGeometry::CreateCollisionVolumes(part->GetTransform(), input); });
    DestroyNow(part);
}

/// A picture decodes to the size that its header states, within what its caller allows, or not at all; run.sh also
/// caps each allocation, so that one made on the word of a header alone is a finding.
void FuzzPictures(const std::string& input) {
    for (const int largestSide : {64, 1024}) {
        const auto stated = Image::ReadSize(input, largestSide);
        const auto image = Image::Decode(input, largestSide);
        if (image && (!stated || (*stated)[0] != image->Width() || (*stated)[1] != image->Height())) {
            throw std::logic_error("A picture decodes to another size than its header states");
        }
        std::optional<Image> judged;
        const bool refused = PictureRequest::Judge(input, largestSide, judged).has_value();
        if (refused == judged.has_value() || judged != image) throw std::logic_error("Judging and decoding disagree");
    }
}

void FuzzCatalogue(const std::string& input) {
    MayRefuse([&] { ItemStorage::ImportFullItemList(input, *fittings->room.configuration); });
    MayRefuse([&] { ItemStorage::ReadUnlockedItems(input); });
    MayRefuse([&] { ConnectivityDatabase::PopulateAliasDefinition(input); });
    MayRefuse([&] { ConnectivityDatabase::CheckConnectome(input); });
    MayRefuse([&] { ZavureZezorodBundleManifest{input}; });
    MayRefuse([&] { BackendModifiedTimestamps::FromJson(input); });
    ItemStorage::ClearItemMap();
}

void FuzzOutfit(const std::string& input) {
    const OutfitDraftPtr outfit = fittings->room.service->AvatarGenerator->MakeOutfit(input);
    outfit->GetOutfitJsonForShareAvatar();
    if (outfit->State != OutfitState::Valid) return;
    if (const Ref<Avatar> avatar = fittings->room.Order(outfit).avatar) {
        avatar->MakeOutfitJsonFromAvatarProperties();
        avatar->DestroyAvatar();
    }
}

void FuzzMessages(const std::string& input) {
    MayRefuse([&] { ABArgs::Parse(input, 960); });
    PLIXLogger::SetLogLevel(input);
    PLIXLogger::SetLoggingLevel(LogLevel::Assert);
    RESTHelper::CompleteRESTRequest(input);

    const auto reply = std::make_shared<JsonAsset>(AssetArgs{.FullUrl = "http://host/call", .AddAuthentication = true});
    RequestOperator::Instance().ScheduleSingle(reply, {}, 1);
    Engine::Instance().Step(0);
    RESTHelper::CompleteRESTRequest(product->host->waitingGuid + "|" + input);
    Engine::Instance().Step(0);
    if (reply->IsDownloading()) throw std::logic_error("An answered request is still waiting");

    MayRefuse([&] { OutfitStorage::ImportAvatarInventoryWardrobe(reply->JsonText.value_or("")); });
    MayRefuse([&] { OutfitStorage::LoadLoggedUserOutfit(reply.get()); });
    MayRefuse([&] { OutfitStorage::ReadNewOutfitResponse(*reply); });
    // A new outfit, and a replacement, which is looked for under the id that it replaces first.
    for (const char* body : {R"({"SetActive": "false", "OutfitDraft": {"Type": "Brickling", "Item": {}}})",
                             R"({"SetActive": "false", "OutfitId": "a", "OutfitDraft": {"Type": "Brickling"}})"}) {
        MayRefuse([&] { OutfitStorage::FindAddedOutfit(reply->JsonText.value_or(""), body); });
    }
    OutfitStorage::ClearStorage();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::map<std::string_view, decltype(target)> targets{
        {"--target=bldx", FuzzBldx},     {"--target=bundles", FuzzBundles},   {"--target=catalogue", FuzzCatalogue},
        {"--target=outfit", FuzzOutfit}, {"--target=messages", FuzzMessages}, {"--target=pictures", FuzzPictures}};
    if (*argc < 2 || !targets.contains((*argv)[1])) {
        fmt::print(stderr,
                   "The first argument is --target= with bldx, bundles, catalogue, outfit, messages or pictures.\n");
        std::exit(2);
    }
    target = targets.at((*argv)[1]);

    if (target == FuzzMessages) {
        product.emplace();
        Desktop::Script(product->app, product->folder).Play("wait state WARDROBE \n wait idle");
        // The first listener holds until it is gone.
        DestroyNow(FindComponent<AB::Main>());
        product->host = SceneObject::Create("Host")->AddComponent<Host>();
        RESTHelper::SetRequestListener(product->host);
    } else if (target == FuzzPictures) {
        bare.emplace();
    } else if (!fittings.emplace().room.Start()) {
        std::exit(1);
    }
    PLIXLogger::SetLogLevel(PLIXLogger::LogCategory::Assert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    target({data, size});
    Engine::Instance().Step(0);
    if (Console::ExceptionCount() > 0) std::abort();
    return 0;
}
