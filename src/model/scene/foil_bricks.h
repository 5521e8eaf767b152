#pragma once

#include "engine/graphics/renderer.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// The renderers of a foil part. Any may be missing.
struct FoilRenderers {
    Ref<Renderer> shell;
    Ref<Renderer> backShell;
    Ref<Renderer> front;
    Ref<Renderer> back;
};

/// Marks a foil part, and keeps it in the manager's list for as long as it exists.
class FoilBrickHelper : public Component, public FoilRenderers {
private:
    void OnWake() override;
    void OnDestroy() override;
};

/// The foil parts of the scene.
class FoilBrickManager : public Component {
public:
    std::vector<Ref<FoilBrickHelper>> foilBrickList;

    /// Made on first use in each scene.
    static FoilBrickManager& Instance();

    void Register(Ref<FoilBrickHelper> helper) { foilBrickList.push_back(helper); }
    /// Never makes a manager.
    static void Unregister(Ref<FoilBrickHelper> helper);
};

}  // namespace PLIX::ZoruvARO
