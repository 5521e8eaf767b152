#pragma once

#include <optional>
#include <vector>

#include "avatar_builder/avatar_builder.h"
#include "engine/ar/simulated_device.h"
#include "host/desktop/journal.h"
#include "host/desktop/options.h"
#include "host/desktop/relay.h"
#include "host/services/services.h"

namespace Desktop {

/// The wall time that frames have taken. A snapshot is allowed to cost a frame, so the worst frame that drew none is
/// kept apart. Each frame's time is kept too, for the median: one long frame moves the mean of a short run a lot.
struct FrameTimes {
    int count = 0;
    double totalMs = 0, worstMs = 0, worstWithoutSnapshotMs = 0;
    std::vector<double> eachMs;

    void Add(double milliseconds, bool drewSnapshot);
    /// Zero when no frame has run.
    double MedianMs() const;
};

/// Plays the phone app: starts the builder, and unless it is told of others the services, and answers its calls.
class HostApp {
public:
    const Options options;
    const std::shared_ptr<Kiro::SimulatedArDevice> arDevice = std::make_shared<Kiro::SimulatedArDevice>(!options.noAr);
    FrameTimes frameTimes;

    /// Throws std::runtime_error, with one line that says why, when it cannot start.
    explicit HostApp(Options given);

    /// False once the builder has ended.
    bool RunFrame(float seconds);
    /// Follows the wall clock until the builder ends.
    void RunInRealTime();

    void Send(AvatarBuilder::Message message, std::string argument);
    AvatarBuilder::Builder& GetBuilder() { return *_builder; }
    bool HasEnded() const { return _ended; }
    /// Null with someone else's services.
    StandIn::Faults* GetFaults() { return _services ? &_services->GetFaults() : nullptr; }

private:
    void OnCall(const std::string& method, const std::vector<std::string>& arguments);
    std::string StartString() const;
    void SaveSharedPicture(const std::string& base64) const;

    Journal _journal;
    std::optional<StandIn::Services> _services;
    std::string _baseUrl;
    std::optional<AvatarBuilder::Builder> _builder;
    std::optional<Relay> _relay;
    bool _ended = false;
};

}  // namespace Desktop
