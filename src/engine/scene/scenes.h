#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace Kiro {

struct SceneLoad {
    std::string name;
    bool isDone = false;
    float progress = 0;
    Event<> Completed;
};

/// A scene is a function that builds its objects. As with a template, they wake once it has returned.
namespace Scenes {

void Register(std::string name, Action build);
bool Exists(const std::string& name);

/// At the start of the next frame, destroys every root that is not kept across scenes and builds the new scene.
/// Throws for a name that is not registered.
std::shared_ptr<SceneLoad> Load(const std::string& name);

const std::string& ActiveName();
/// Engine time since the active scene was built.
double SecondsSinceLoad();
/// Raised with the scene's name when its objects have woken, before their first frame.
Event<const std::string&>& Loaded();

/// For the engine's loop only.
void FinishPendingLoads();
void Reset();

}  // namespace Scenes

}  // namespace Kiro
