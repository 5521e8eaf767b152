/*
 * Reads the options, starts the services, prints their link and sleeps until a signal ends the
 * process.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "host/services/data_folder.h"
#include "host/services/services.h"

int main(int argc, char** argv) {
    StandIn::ServiceOptions options;
    CLI::App command("The avatar builder's services, on 127.0.0.1. Prints the configuration link, then serves.");
    command.footer("The inventory's bearer token is taken from AVATAR_TOKEN; without it, it is random at each start.");
    command.add_option("--port", options.port, "Default: that of the last run, or any")->check(CLI::Range(0, 65535));
    command.add_option("--data-dir", options.dataFolder, "Where the inventory is kept");
    command.add_option("--content", options.contentFolder, "Another baked service tree");
    command.add_option("--public-url", options.publicUrl, "The base of every address handed out, behind a proxy");
    try {
        command.parse(argc, argv);
        StandIn::FillInDataFolder(options.dataFolder);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a request for help by throwing, with exit code 0. That stays 0, and
        // any real mistake on the command line becomes 2.
        return command.exit(error) == 0 ? 0 : 2;
    }

    // Blocked before any thread starts, so that they all leave these to the wait below.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    try {
        const StandIn::Services services(options);
        // Flushed because the process now waits, and a program reading the link through a pipe
        // would otherwise not get it.
        std::cout << services.ConfigurationLink() << '\n' << std::flush;
        int received = 0;
        // Either signal ends the wait. Leaving the block then destroys the services before the
        // process returns 0.
        sigwait(&endSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "avatar-services: " << error.what() << "\n";
        return 1;
    }
}
