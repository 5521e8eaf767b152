/*
 * Makes outfit pictures by running a separate program and keeps them in a folder, each under a
 * hash of the outfit's JSON. Thumbnails::Get looks in the folder first and calls the renderer only
 * on a miss. The renderer exchanges files with the program through a scratch folder that it
 * removes afterwards. A failed run stores nothing, so the next request tries again.
 */
#include "host/services/thumbnails.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "engine/bundles/bundle_cache.h"
#include "engine/io/files.h"

namespace StandIn {

namespace fs = std::filesystem;
using namespace Kiro;
using namespace std::chrono_literals;

namespace {

bool RunProgram(std::vector<std::string> arguments, std::chrono::seconds longest) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Without this the child would inherit open descriptors of this process, such as sockets, and
    // could hold them open.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t child = 0;
    const int failure = posix_spawn(&child, pointers[0], &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failure) return false;

    const auto deadline = std::chrono::steady_clock::now() + longest;
    int status = -1;
    // After the kill the loop goes on until waitpid has collected the child, so no zombie stays
    // behind. A killed child has a nonzero status and so counts as failed, as does a nonzero exit
    // code.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) kill(child, SIGKILL);
        std::this_thread::sleep_for(5ms);
    }
    return status == 0;
}

}  // namespace

ThumbnailRenderer RenderWithContentTool(fs::path tool, std::chrono::seconds longest) {
    return [tool = std::move(tool), longest](const std::string& outfit) -> std::optional<std::string> {
        // mkdtemp replaces the six X's in place, so scratch then holds the real name.
        std::string scratch = fs::temp_directory_path() / "avatar-thumbnail-XXXXXX";
        if (!mkdtemp(scratch.data())) return std::nullopt;
        const std::string input = scratch + "/outfit.json", output = scratch + "/outfit.png";
        Files::Replace(input, outfit);
        auto picture =
            RunProgram({tool, "portrait", input, "--out", output}, longest) ? Files::Read(output) : std::nullopt;
        fs::remove_all(scratch);
        return picture;
    };
}

Thumbnails::Thumbnails(fs::path folder, ThumbnailRenderer render)
    : _folder(std::move(folder)), _render(std::move(render)) {}

fs::path Thumbnails::FileOf(const std::string& outfit) const {
    return _folder / (Hash128::Of(outfit).ToString() + ".png");
}

std::optional<std::string> Thumbnails::Get(const std::string& outfit) {
    const fs::path file = FileOf(outfit);
    if (auto kept = Files::Read(file); kept || !_render) return kept;

    const std::scoped_lock lock(_rendering);
    // Another thread may have made this very picture while this one waited for the lock.
    if (auto madeMeanwhile = Files::Read(file)) return madeMeanwhile;
    auto picture = _render(outfit);
    if (picture) Files::Replace(file, *picture, Files::Durability::Synced);
    return picture;
}

void Thumbnails::Forget(const std::string& outfit) const {
    std::error_code ignored;
    // Outfits with equal JSON share one file, so this drops the picture for all of them. A missing
    // file is no error.
    fs::remove(FileOf(outfit), ignored);
}

}  // namespace StandIn
