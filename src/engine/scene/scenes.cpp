/*
 * Keeps scene builders by name and switches scenes in two steps: Load only queues a request, and
 * FinishPendingLoads later unloads the old scene, builds the new one and reports it. The queue,
 * the active name and the load time are shared by the functions here.
 */
#include "engine/scene/scenes.h"

#include <map>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/scene/world.h"

namespace Kiro::Scenes {

namespace {
std::map<std::string, Action> builders;
std::vector<std::shared_ptr<SceneLoad>> pending;
std::string activeName;
double loadedAt = 0;
}  // namespace

void Register(std::string name, Action build) { builders[std::move(name)] = std::move(build); }

bool Exists(const std::string& name) { return builders.contains(name); }

std::shared_ptr<SceneLoad> Load(const std::string& name) {
    if (!Exists(name)) throw std::invalid_argument("There is no scene named " + name);
    pending.push_back(std::make_shared<SceneLoad>());
    pending.back()->name = name;
    return pending.back();
}

const std::string& ActiveName() { return activeName; }

double SecondsSinceLoad() { return Time::Now() - loadedAt; }

Event<const std::string&>& Loaded() {
    static Event<const std::string&> event;
    return event;
}

void FinishPendingLoads() {
    World& world = World::Instance();
    // The queue is emptied before the walk, so a Load made by a builder or a listener waits for
    // the next call instead of upsetting this loop.
    for (const auto& load : std::exchange(pending, {})) {
        world.UnloadScene();
        // Set ahead of the build, so the builder already sees the new name.
        activeName = load->name;
        loadedAt = Time::Now();
        Shielded("building a scene", [&] { world.Construct(builders.at(load->name)); });
        // A duplicate singleton destroys itself as it wakes, and must be gone before it could start.
        world.DestroyPending();
        load->progress = 1;
        load->isDone = true;
        Shielded("a scene's listener", [&] { Loaded()(load->name); });
        Shielded("a scene's listener", [&] { load->Completed(); });
    }
}

void Reset() {
    pending.clear();
    activeName.clear();
    loadedAt = 0;
}

}  // namespace Kiro::Scenes
