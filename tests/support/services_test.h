#pragma once

#include "host/services/services.h"
#include "support/engine_test.h"

namespace Testing {

/// A running engine, and the stand-in services on the baked content with an empty inventory. The connectivity probe
/// is set; the test hands `services.ConfigurationLink()` to BaseEndpoints::configurationLinks.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() { Kiro::Device().connectivityProbeUrl = services.ProbeUrl(); }

    /// Like the `fail` step of a script.
    void Fail(const std::string& text, std::string_view how, std::optional<int> count = {}) {
        services.GetFaults().Add(text, StandIn::Fault::Parse(how).value(), count);
    }

    StandIn::Services services{{.dataFolder = dataFolder.Path() / "services", .seed = 1}};
};

}  // namespace Testing
