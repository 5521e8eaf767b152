// The least that a host has to do. It has no user, so it refuses every request that needs a login, and the builder
// soon offers its start-up failure popup.

#include <avatar_builder/avatar_builder.h>

#include <iostream>

int main(int argc, char** argv) {
    using namespace AvatarBuilder;
    if (argc != 3) {
        std::cerr << "usage: avatar-example DATA_FOLDER CONFIGURATION_LINK\n";
        return 2;
    }

    std::optional<Builder> builder;
    const auto bridge = [&](const std::string& method, const std::vector<std::string>& arguments) {
        std::cout << method << '\n' << std::flush;
        if (method == "OnKiroEngineReady") {
            builder->Send(Message::InitZavureZezorod, "WEB|LIVE|en-us|0|60|VPC|true|Default|someone||");
        } else if (method == "OnSendRESTRequest") {
            // A real host performs the request with its user's login, and answers "guid|Complete|body".
            builder->Send(Message::FinishRESTRequest, arguments[0] + "|FailedNetwork|");
        }
    };
    try {
        builder.emplace(Settings{.dataFolder = argv[1], .liveConfigurationLink = argv[2], .windowTitle = "Example"},
                        bridge);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    while (builder->RunFrame(1.0f / 60)) {
    }
}
