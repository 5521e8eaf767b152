/*
 * Reads the builder's state for scripts: whether it rests, whether it might close, and a JSON
 * record of its slots, tiles, live objects and timings. The small lookups at the top return null
 * while the builder or the part in question does not exist, and the answers below are built on
 * them. IsIdle and WouldClose compare states by their order in the enum, where those before
 * WARDROBE count as the start.
 */
#include "host/desktop/builder_probe.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ar/ar_sharing_controller.h"
#include "ar/ar_sharing_panel_controller.h"
#include "assets/entities/request_operator.h"
#include "avatar/catalogue/outfit_draft.h"
#include "avatar/figure/avatar.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/console.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "frame/enums.h"
#include "screens/picker/item_gui.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace Desktop {

using namespace PLIX;
using namespace PLIX::AB;
using Record = nlohmann::ordered_json;
using enum ZavureZezorodState;

namespace {

Ref<UI::WardrobeGUI> Wardrobe() { return ZavureZezorod::Instance ? ZavureZezorod::Instance->WardrobeGUI : nullptr; }
Ref<UI::ABPopupGUI> Popups() { return ZavureZezorod::Instance ? ZavureZezorod::Instance->PopupGUI : nullptr; }
Ref<UI::ItemGUI> Picker() { return Wardrobe() ? Wardrobe()->ItemGUI : nullptr; }

/// The AR view is a root of the scene.
Ref<AR::ARSharingController> ArView() {
    for (const auto& root : SceneObject::Roots()) {
        if (const auto view = root->GetComponent<AR::ARSharingController>()) return view;
    }
    return {};
}

std::optional<std::string> PopupName() { return Popups() ? Popups()->ActivePopupName() : std::nullopt; }
bool IsPopupWaiting() { return PopupName() && !Popups()->IsSliding(); }

std::int64_t ResidentBytes() {
    std::int64_t size = 0, resident = 0;
    // The second number of statm is the resident size in pages, so 25000 pages of 4096 bytes make
    // 102400000. If the file cannot be opened, the result is 0.
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The outfit's JSON is parsed so that it nests as an object and not as one quoted string.
Record DescribeSlot(const UI::AvatarSlot& slot) {
    const OutfitDraft& outfit = *slot.Outfit;
    return {{"id", outfit.GUID},
            {"name", outfit.Name},
            {"type", EnumName(outfit.FigureType)},
            {"user", outfit.UserOutfit},
            {"saved", outfit.IsSaved},
            {"live", bool(slot.AnimatedGO())},
            {"wears", Record::parse(outfit.outfitDraftModel.ToOutfitObject())}};
}

}  // namespace

std::string StateName() { return EnumName(ZavureZezorod::AppState); }

std::optional<std::string> ArStateName() {
    const auto view = ArView();
    return view ? std::optional<std::string>(EnumName(view->arState)) : std::nullopt;
}

bool IsArBusy() { return ArView() && ArView()->IsBusy(); }

bool IsIdle() {
    if (Input::HasQueuedEvents()) return false;
    // A start that has failed keeps trying behind its popup, so its requests never come to rest.
    if (ZavureZezorod::AppState < WARDROBE) return IsPopupWaiting();

    // From here on the state is at least WARDROBE, and Wardrobe() is used unchecked, so the
    // wardrobe must exist by then. An AR view decides alone, before the wardrobe's own panels are
    // asked.
    if (RequestOperator::PendingEntities() > 0 || WebRequest::InFlight() > 0) return false;
    if (ArView()) return !IsArBusy();
    if (Wardrobe()->arSharingPanelController->IsMoving()) return false;
    if (Wardrobe()->IsBusy() || (Picker() && Picker()->IsBusy())) return false;
    // An open popup counts as rest once it has stopped sliding, whatever the interface lock says.
    return PopupName() ? IsPopupWaiting() : !UI::ZavureZezorodGUI::InterfaceLock;
}

// During the start the answer is yes even with a popup up; later a popup at rest makes it no. In
// the states after WARDROBE it is yes only while the interface is locked or a request is in
// flight.
bool WouldClose() {
    const ZavureZezorodState state = ZavureZezorod::AppState;
    if (state < WARDROBE) return true;
    if (IsPopupWaiting()) return false;
    return state == WARDROBE || UI::ZavureZezorodGUI::InterfaceLock || WebRequest::InFlight() > 0;
}

std::string Dump(const FrameTimes& frames) {
    const UI::SlotList slots = Wardrobe() ? Wardrobe()->AllAvatars() : UI::SlotList();
    // Gives JSON null for a slot that is not in the list, and for no slot at all.
    const auto indexOf = [&](const UI::SlotPtr& slot) {
        const auto found = std::ranges::find(slots, slot);
        return found != slots.end() ? Record(found - slots.begin()) : Record();
    };
    Record described = Record::array(), tiles = Record::array();
    for (const UI::SlotPtr& slot : slots) described.push_back(DescribeSlot(*slot));
    if (Picker()) {
        // A copy, so that filtering and sorting leave the picker's own list alone. The empty tiles
        // must go first, as the sort looks into each tile.
        auto shown = Picker()->beltToggles;
        std::erase_if(shown, [](const auto& tile) { return !tile; });
        std::ranges::sort(shown, {}, [](const auto& tile) { return tile->GetTransform().SiblingIndex(); });
        for (const auto& tile : shown) tiles.push_back(tile->Name());
    }
    const UI::SlotPtr& active = UI::WardrobeGUI::ActiveSlot;
    // Without a live figure there is nothing to read the outfit from, and it is written as null.
    const bool hasFigure = active && active->AnimatedGO();

    // An ordered_json keeps its keys in this order, so two dumps can be compared line by line.
    const Record record{
        {"state", StateName()},
        {"ar", ArStateName() ? Record(*ArStateName()) : Record()},
        {"locked", UI::ZavureZezorodGUI::InterfaceLock},
        {"popup", PopupName() ? Record(*PopupName()) : Record()},
        {"inFlight", WebRequest::InFlight()},
        {"exceptions", Console::ExceptionCount()},
        {"slots", described},
        {"activeSlot", indexOf(active)},
        {"profileSlot", indexOf(UI::WardrobeGUI::ProfileSlot)},
        {"outfit", hasFigure ? Record::parse(active->Component->MakeOutfitJsonFromAvatarProperties()) : Record()},
        {"tiles", tiles},
        {"live",
         {{"objects", LiveCount(LiveKind::Object)},
          {"meshes", LiveCount(LiveKind::Mesh)},
          {"materials", LiveCount(LiveKind::Material)},
          {"textures", LiveCount(LiveKind::Texture)},
          {"renderTargets", LiveCount(LiveKind::RenderTarget)}}},
        {"frames",
         {{"count", frames.count},
          {"meanMs", frames.totalMs / std::max(frames.count, 1)},
          {"medianMs", frames.MedianMs()},
          {"worstMs", frames.worstMs},
          {"worstWithoutSnapshotMs", frames.worstWithoutSnapshotMs}}},
        {"ms", std::int64_t(MillisecondsSinceStart())},
        {"rssBytes", ResidentBytes()},
        {"textureBytesOnGpu", {{"held", Texture::AllGpuBytes().held}, {"asRgba", Texture::AllGpuBytes().asRgba}}},
    };
    // Invalid UTF-8 in a name is replaced, where the default handler would throw and lose the
    // whole dump.
    return record.dump(1, ' ', false, Record::error_handler_t::replace) + "\n";
}

}  // namespace Desktop
