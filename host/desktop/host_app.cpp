/*
 * Wires the services, the relay and the builder together and carries their talk between them. The
 * builder's calls arrive in OnCall and its messages leave through Send, and both are journaled
 * before anything acts on them. A network request makes a round trip: OnCall hands it to the
 * relay, and a later RunFrame collects the answer and sends it on. Time moves only in RunFrame,
 * which also notices the end; RunInRealTime merely calls it in a loop.
 */
#include "host/desktop/host_app.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/device.h"
#include "engine/device/desktop.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "rendering/rendering_manager.h"

namespace Desktop {

using AvatarBuilder::Message;

namespace {

/// The host's title bar, as a share of the screen's shorter side.
constexpr float TitleBarShare = 0.11f;

Kiro::Bytes DecodeBase64(const std::string& text) {
    Kiro::Bytes bytes(text.size(), '\0');
    // Three bytes come out for every four characters, with zeros for the padding, so a buffer as
    // long as the text is big enough. Text that is not base64 gives -1.
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    // Both tests hold for "==", so "QQ==" decodes to 3 bytes and keeps 1. The floor of 0 turns a
    // failure into an empty result.
    bytes.resize(std::max(length - text.ends_with("=") - text.ends_with("=="), 0));
    return bytes;
}

/// The services' root, which is one step above their configuration link.
std::string RootOf(std::string link) {
    while (link.ends_with('/')) link.pop_back();
    const std::size_t last = link.rfind('/');
    return last != std::string::npos && last > link.find("://") + 2 ? link.substr(0, last) : link;
}

/// A mouse has one finger, so each turn of the wheel plays a short pinch about the middle of the screen.
void PinchByWheel() {
    using namespace Kiro;
    constexpr float Narrowest = 10, PixelsPerNotch = 50, MostNotches = 2;
    const float spread = std::clamp(Input::WheelNotches(), -MostNotches, MostNotches) * PixelsPerNotch;
    if (spread == 0 || Input::FindTouch(0)) return;

    // These are distances from the middle, not between the fingers. A turn of +1 moves each finger
    // from 10 to 60 pixels, and a turn of -1 from 60 to 10.
    const float from = Narrowest + std::max(-spread, 0.0f), to = from + spread;
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Canceled}) {
        const Vector2 middle = Screen().Size() / 2.0f, reach(phase == TouchPhase::Began ? from : to, 0);
        Input::Queue(TouchEvent{phase, middle - reach, 1});
        Input::Queue(TouchEvent{phase, middle + reach, 2});
    }
}

}  // namespace

// Members are made in the order of the class, so options is filled before arDevice and _journal
// read it.
HostApp::HostApp(Options given) : options(std::move(given)), _journal(options.dataFolder / "host.jsonl") {
    std::string link = options.configUrl, token;
    if (link.empty()) {
        _services.emplace(StandIn::ServiceOptions{
            .dataFolder = options.dataFolder, .contentFolder = options.contentFolder, .seed = options.seed});
        link = _services->ConfigurationLink();
        token = _services->Token();
    } else if (const char* variable = std::getenv("AVATAR_TOKEN")) {
        token = variable;
    }
    _baseUrl = RootOf(link);
    _relay.emplace(link, token);

    // With three equal links, the environment that a start string names does not change which
    // services are used. A headless run opens the audio device only when SDL_AUDIODRIVER is set.
    _builder.emplace(AvatarBuilder::Settings{.dataFolder = options.dataFolder,
                                             .liveConfigurationLink = link,
                                             .qaConfigurationLink = link,
                                             .devConfigurationLink = link,
                                             .connectivityProbeUrl = _baseUrl + "/probe",
                                             .width = options.width,
                                             .height = options.height,
                                             .windowTitle = options.headless ? "" : "Avatar Builder",
                                             .openAudioDevice = !options.headless || std::getenv("SDL_AUDIODRIVER"),
                                             .forceLowTier = options.lowTier,
                                             .seed = options.seed},
                     [this](const auto& method, const auto& arguments) { OnCall(method, arguments); });

    // The device that the builder finds itself on.
    Kiro::Platform().permissions = std::make_shared<Kiro::DesktopPermissions>(!options.denyCamera);
    Kiro::Platform().ar = arDevice;
    Kiro::Graphics::SetDrawsEveryFrame(!options.noDraw);
}

void FrameTimes::Add(double milliseconds, bool drewSnapshot) {
    ++count;
    totalMs += milliseconds;
    worstMs = std::max(worstMs, milliseconds);
    if (!drewSnapshot) worstWithoutSnapshotMs = std::max(worstWithoutSnapshotMs, milliseconds);
    eachMs.push_back(milliseconds);
}

double FrameTimes::MedianMs() const {
    if (eachMs.empty()) return 0;
    std::vector<double> sorted = eachMs;
    const auto middle = sorted.begin() + std::ptrdiff_t(sorted.size() / 2);
    std::ranges::nth_element(sorted, middle);
    if (sorted.size() % 2) return *middle;
    // The lower half now stands unsorted before middle, and its largest is the other middle value:
    // 4, 1, 3, 2 gives 3 and 2, so 2.5.
    return (*middle + *std::max_element(sorted.begin(), middle)) / 2;
}

bool HostApp::RunFrame(float seconds) {
    if (_ended) return false;
    const double start = MillisecondsSinceStart();
    const std::int64_t snapshots = PLIX::ZoruvARO::RenderingManager::snapshotsRendered;
    // Answers go in before the builder's frame, so that it can act on them in this one.
    for (std::string& answer : _relay->TakeAnswers()) Send(Message::FinishRESTRequest, std::move(answer));
    _ended = !_builder->RunFrame(seconds);
    if (arDevice->State() == Kiro::ArSessionState::Tracking) PinchByWheel();
    // Nothing presents an off-screen frame, so its drawing would pile up and be charged to a later one.
    if (options.headless && !options.noDraw) Kiro::Graphics::Finish();

    const double milliseconds = MillisecondsSinceStart() - start;
    const bool drewSnapshot = PLIX::ZoruvARO::RenderingManager::snapshotsRendered != snapshots;
    frameTimes.Add(milliseconds, drewSnapshot);
    return !_ended;
}

void HostApp::RunInRealTime() {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::microseconds ShortestFrame(1'000'000 / 60);
    // Starting one frame back tells the first frame about a sixtieth of a second, not zero.
    for (auto last = Clock::now() - ShortestFrame;;) {
        const auto now = Clock::now();
        if (!RunFrame(std::chrono::duration<float>(now - std::exchange(last, now)).count())) return;
        // Counted from the frame's start. After a frame of 50 ms there is no sleep, and the next
        // one is told 0.05 seconds; missed frames are not made up for.
        std::this_thread::sleep_until(now + ShortestFrame);
    }
}

void HostApp::Send(Message message, std::string argument) {
    // Journaled first, so that any call the builder makes in reply stands after its cause.
    _journal.Write("builder", NameOf(message), {argument});
    _builder->Send(message, std::move(argument));
}

// A method not named here is journaled and has no other effect. With too few arguments, at()
// throws std::out_of_range.
void HostApp::OnCall(const std::string& method, const std::vector<std::string>& arguments) {
    _journal.Write("host", method, arguments);
    if (method == "OnKiroEngineReady") {
        if (!options.logLevel.empty()) Send(Message::SetLogLevel, options.logLevel);
        Send(Message::InitZavureZezorod, options.startString.value_or(StartString()));
    } else if (method == "OnSendRESTRequest") {
        _relay->Begin(arguments.at(0), arguments.at(1), arguments.at(2), arguments.at(3));
    } else if (method == "OnARSharedAvatarImage" || method == "OnARPlayAccSignUp" || method == "OnARPlayAccLogin" ||
               method == "OnSharedNonARNonVPC") {
        SaveSharedPicture(arguments.at(0));
    }
}

std::string HostApp::StartString() const {
    // At 540x960 this is 0.11 * 540 = 59.4, cut to 59.
    const int titleBar = int(TitleBarShare * float(std::min(options.width, options.height)));
    // The fields are told apart by their |, so no value may hold one.
    return fmt::format("WEB|LIVE|{}|0|{}|{}|{}|{}|{}|{}/assets/NewOutfitTransparentBackground.png|", options.locale,
                       titleBar, options.account, !options.mute, options.theme, options.user, _baseUrl);
}

void HostApp::SaveSharedPicture(const std::string& base64) const {
    const Kiro::Bytes picture = DecodeBase64(base64);
    if (picture.empty()) return;
    for (int number = 1;; ++number) {
        const auto file = options.dataFolder / "shared" / fmt::format("avatar-{:03}.png", number);
        // The first free number is taken, so earlier pictures stay. 03 is a least width:
        // avatar-1000.png follows avatar-999.png.
        if (!std::filesystem::exists(file)) return Kiro::Files::Replace(file, picture);
    }
}

}  // namespace Desktop
