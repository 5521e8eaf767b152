/*
 * Joins the host application to the builder: messages from the host come in through the
 * components, and the builder's events go out as calls to the bridge class. Once the first frame
 * has ended, Main creates the ABManager, subscribes to its events and reports that the engine is
 * ready. The host's start string then passes through InitZavureZezorod to InitAB, which fetches
 * the loading picture before the manager takes over. Both CommonInterface and Main keep a single
 * instance that survives scene changes.
 */
#include "builder/host/main_component.h"

#include "assets/types/picture_kinds.h"
#include "builder/log_categories.h"
#include "builder/platform/status_bar.h"
#include "engine/device/platform.h"
#include "engine/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/picture_request.h"
#include "engine/graphics/texture.h"
#include "engine/net/web_request.h"
#include "engine/ui/graphic.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"

namespace PLIX::AB {

using ZavureZezorodLogCategories::DATA;
using ZavureZezorodLogCategories::GENERIC;

namespace {

/// The picture is only decoration, so a server that says nothing must not hold up the start for long.
constexpr int LoadingImageTimeout = 5;

/// A handler that passes its texts on to this method of the host.
auto ToHost(const char* method) {
    // Keeps the pointer and not the characters, so the name must be a literal or live as long as
    // the handler. The event's arguments must be strings; an event without any sends an empty
    // list.
    return [method](const auto&... arguments) { CommonInterface::CallHost(method, {arguments...}); };
}

}  // namespace

void CommonInterface::OnWake() {
    // A second copy removes itself and returns before it can replace the instance that is already
    // in use.
    if (_instance) return Destroy(Owner());
    _instance = this;
    Owner().KeepAcrossScenes();
}

void CommonInterface::CallHost(const std::string& method, const std::vector<std::string>& arguments) {
    Platform().bridge->Call(JAVA_CLASS, method, arguments);
}

void CommonInterface::SetLogLevel(const std::string& level) const { PLIXLogger::SetLogLevel(level); }

void CommonInterface::KiroEngineReady() const {
    PLIXLogger::LogInfo(GENERIC, "KiroEngineReady");
    OnKiroEngineReady();
}

void CommonInterface::OnKiroEngineReady() const {
    PLIXLogger::LogInfo(GENERIC, "KiroEngineReady");
    CallHost("OnKiroEngineReady");
}

void ZavureZezorodInterface::InitZavureZezorod(const std::string& startString) const {
    PLIXLogger::LogInfo(GENERIC, "InitZavureZezorod");
    Main->InitAB(startString);
}

void Main::OnWake() {
    // Returning here also keeps a duplicate from changing the screen settings or taking over
    // ZavureZezorodInterface::Main.
    if (_instance) return Destroy(Owner());
    _instance = this;
    Owner().KeepAcrossScenes();

    ScreenInfo& screen = Screen();
    // Rotation is switched off and the orientation fixed once, from the shape the screen has now:
    // 1920 by 1080 becomes LandscapeLeft, while a square screen counts as portrait.
    screen.autorotateToPortrait = screen.autorotateToPortraitUpsideDown = false;
    screen.autorotateToLandscapeLeft = screen.autorotateToLandscapeRight = false;
    screen.orientation = screen.width > screen.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;

    PLIXApplication::StandaloneMode = false;
    ZavureZezorodInterface::Main = this;
    DummyCamera->backgroundColor = PLIXNuvoBackgound;
    Platform().window->SetFullScreen(false);
    AndroidStatusbarShow::ShowStatusBar(Color::Black);
}

Routine Main::Announce() {
    co_await EndOfFrame{};
    if (!_abManager) {
        _abManager = std::make_unique<ABManager>();
        InitABEvents();
    }
    RESTHelper::SetRequestListener(this);
    // Comes last because the host may answer with the start string: by now the manager exists, its
    // events lead to the host and requests have a listener.
    CommonInterface::Instance()->KiroEngineReady();
}

void Main::InitABEvents() {
    ABManager& manager = *_abManager;
    manager.SendRESTRequestEvent.Add(this, &Main::SendRESTRequest);
    manager.OnABSharedAvatarEvent.Add(ToHost("OnABSharedAvatar"));
    manager.OnABARSharedAvatarEvent.Add(ToHost("OnARSharedAvatarImage"));
    manager.OnABARPlayAccLoginEvent.Add(ToHost("OnARPlayAccLogin"));
    manager.OnABARPlayAccSignUpEvent.Add(ToHost("OnARPlayAccSignUp"));
    manager.OnSharedNonARNonVPCEvent.Add(ToHost("OnSharedNonARNonVPC"));
    // The two flags are dropped, as the host's exit call takes no arguments. Going through
    // OnABExit also keeps a repeated exit from reaching the host.
    manager.OnABExitEvent.Add(this, [this](bool, bool) { OnABExit(); });
    manager.TrackStateAction.Add(this, &Main::OnTrackNavigation);
    manager.TrackCustomAction.Add(this, [this](const std::string& action, const TextPairs& map) {
        OnTrackCustom(action, Utils::PackDictionaryToString(map));
    });
}

void Main::InitAB(const std::string& startString) {
    try {
        // Parse runs before the routine starts, so its FormatError is caught here. The routine
        // takes the arguments by value because it goes on after this call has returned.
        Start(GetLoadingImage(ABArgs::Parse(startString, Screen().Size().y)));
    } catch (const FormatError& error) {
        PLIXLogger::LogError(GENERIC, "The start string cannot be read: {0}", error.what());
        OnABExit();
    }
}

Routine Main::GetLoadingImage(ABArgs args) {
    PictureRequest request(args.loadingImageAddress, LargestSide(PictureKind::LoadingImage));
    request.timeout = LoadingImageTimeout;
    request.Send();
    // Waits for the manager as well as for the picture, since a start string may arrive before
    // Announce has created it. A failed request counts as done too.
    co_await Until{[&] { return request.IsDone() && _abManager; }};

    std::shared_ptr<Texture> image = request.Succeeded() ? request.TakeTexture() : nullptr;
    // The loading screen goes once the wardrobe stands: its picture may then go back to its file.
    if (image) image->KeepFile(request.Body());
    // Reached in two ways: the request failed, or it succeeded but gave no usable texture. The
    // warning takes its reason from Error in the first case and from Fault in the second.
    if (!image) {
        PLIXLogger::LogWarning(DATA, "Failed fetching loading image with error : {0}",
                               request.Succeeded() ? request.Fault() : request.Error());
        // Initialize reads the image's width and height, so it must get a texture even without a
        // picture. This one gives an aspect ratio of 1.
        image = std::make_shared<Texture>(8, 8);
    }
    _abManager->Initialize(args, ABLoadingScreenGO, image, *LoadingScreenAvatarImage);
}

void Main::SendRESTRequest(const std::string& guid, const std::string& url, const std::string& requestType,
                           const std::string& postData) {
    // The guid goes along because the answer comes back separately, through FinishRESTRequest, as
    // a text that begins with it.
    CommonInterface::CallHost("OnSendRESTRequest", {guid, url, requestType, postData});
}

void Main::OnTrackNavigation(const std::string& state) const { CommonInterface::CallHost("TrackState", {state}); }

void Main::OnTrackCustom(const std::string& action, const std::string& value) const {
    CommonInterface::CallHost("TrackCustom", {action, value});
}

void Main::OnABExit() {
    // The exchange sets the flag and returns its former value, so the first call goes on and later
    // ones stop here, whether they come from the exit event or from an unreadable start string.
    if (std::exchange(_appIsQuitting, true)) return;
    CommonInterface::CallHost("OnABExit");
    Engine::Instance().Quit();
}

}  // namespace PLIX::AB
