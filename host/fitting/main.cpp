// avatar-sheets: contact sheets of the baked content on real avatars, with their skinning, cloth and faces.

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "frame/enums.h"
#include "frame/utils/text.h"
#include "host/fitting/fitting_room.h"
#include "host/services/services.h"

namespace {

using namespace Fitting;

// The defaults hold for whatever the command line leaves out; main checks the ranges and the
// allowed words.
struct Options {
    std::string kind, figure = "Brickling", filter, skin, out = "sheet.png";
    std::vector<std::string> wear;
    int cell = 260, columns = 12;
};

/// Collects pictures of one figure, row by row.
class Sheet {
public:
    // A picture is two thirds as wide as it is high: a cell of 260 gives 173 by 260. The target
    // has twice that size, 346 by 520, and Shoot halves it again to smooth the edges.
    explicit Sheet(const Options& options) : _cell(options.cell * 2 / 3, options.cell), _columns(options.columns) {
        _camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // Shoot renders by hand, so the camera need not draw during the many steps between
        // pictures.
        _camera->SetEnabled(false);
        _camera->fieldOfView = 16;
        _camera->backgroundColor = Color::FromHex(0x6FA8DC);
        _camera->SetTargetTexture(std::make_shared<RenderTarget>(_cell.x * 2, _cell.y * 2, 24));
    }

    // Places the camera 22 units from the chest, turned around it by yaw degrees, and then aims it
    // back at the chest.
    void Shoot(float yaw) {
        const Vector3 chest(0, 2.6f, 0);
        _camera->GetTransform().SetPosition(chest + FromEuler({-6, yaw, 0}) * Axis::Forward * 22.0f);
        _camera->GetTransform().LookAt(chest);
        _camera->Render();
        _pictures.push_back(Graphics::ReadPixels(_camera->TargetTexture()).Halved());
    }

    Image Compose() const {
        // Rounds up, so a last row that is partly filled still counts: 25 pictures in 12 columns
        // give (25 + 11) / 12 = 3 rows. With fewer pictures than columns the sheet is only as wide
        // as they need.
        const int count = int(_pictures.size()), rows = (count + _columns - 1) / _columns;
        Image sheet(std::min(count, _columns) * _cell.x, rows * _cell.y, {35, 31, 32});
        // The first row gets the largest y. With 3 rows of height 260, picture 0 goes to y = 520
        // and picture 24 to y = 0.
        for (int i = 0; i < count; ++i)
            sheet.Paste(_pictures[i], i % _columns * _cell.x, (rows - 1 - i / _columns) * _cell.y);
        return sheet;
    }

private:
    // Width and height of a finished picture in pixels, half those of the render target.
    Vector2Int _cell;
    int _columns;
    Ref<Camera> _camera;
    std::vector<Image> _pictures;
};

// Goes in fixed steps of 0.02 seconds and rounds up to whole steps: 0.03 seconds takes two.
void Pass(float seconds) {
    for (; seconds > 0; seconds -= 0.02f) Engine::Instance().Step(0.02f);
}

// The items go on in the order given, so a later one can hang on an earlier one. An unknown name
// throws, while an item that does not fit is passed over.
Ref<Avatar> Dress(const FittingRoom& room, const OutfitDraftPtr& outfit, const Options& options) {
    const Ref<Avatar> avatar = room.Order(outfit).avatar;
    if (!options.skin.empty()) avatar->ChangeFigureSkinColor(options.skin);
    for (const std::string& name : options.wear)
        FittingRoom::Wear(*avatar, FittingRoom::Item(outfit->FigureType, name));
    return avatar;
}

void ShootFrontAndBack(Sheet& sheet, Avatar& avatar) {
    // Gives cloth and pose time to settle before the first picture.
    Pass(0.8f);
    sheet.Shoot(-20);
    sheet.Shoot(150);
    // Ends the avatar, so the caller must not use it afterwards. The step that follows lets the
    // engine run once before the next figure is ordered.
    avatar.DestroyAvatar();
    Pass(0.02f);
}

void ShootClips(Sheet& sheet, const Avatar& avatar, const Options& options) {
    const auto animator = avatar.AnimatedGO->GetComponent<Animator>();
    for (const AnimatorController::State& state : animator->Controller()->states) {
        if (!PLIX::Utils::Contains(state.clip.name, options.filter)) continue;
        // Names are printed in the order of the pictures, six to a clip, so that a reader can
        // match them to the sheet.
        fmt::print("{}\n", state.clip.name);
        animator->Play(state.clip.name);
        for (int frame = 0; frame < 6; ++frame) {
            // Spreads six pictures over the inside of the clip, leaving out its very start. A clip
            // of 1 second asks for 0.143 seconds each time, which Pass rounds up to 0.16, so the
            // last picture falls at about 0.96.
            Pass(state.clip.length / 7);
            sheet.Shoot(frame == 3 ? 130 : -20);
        }
    }
}

Image Draw(const Options& options, const std::filesystem::path& folder) {
    // The order of these locals matters: the room needs a running engine and the link of the
    // started services, and they are destroyed in reverse, the room before both. The fixed seed
    // helps runs to repeat.
    const Engine engine({.folders = Folders::BesideProgram(folder), .seed = 1});
    const StandIn::Services services({.dataFolder = folder / "services"});
    FittingRoom room(services.ConfigurationLink());
    if (!room.Start()) throw std::runtime_error("The catalogue could not be loaded");

    Sheet sheet(options);
    const auto figureType = PLIX::Utils::TryParseEnum<AvatarType>(options.figure);
    if (options.kind == "clips") {
        ShootClips(sheet, *Dress(room, room.BareOutfit(figureType), options), options);
    } else if (options.kind == "presets") {
        // Presets are shown as they come, so the figure, filter, skin and wear options have no
        // effect here.
        for (const OutfitDraftPtr& preset : room.Presets()) ShootFrontAndBack(sheet, *room.Order(preset).avatar);
    } else {
        for (const ItemDraftPtr& item : FittingRoom::ItemsFor(figureType)) {
            if (!PLIX::Utils::Contains(PLIX::EnumName(item->ItemType) + " " + item->ItemName, options.filter)) continue;
            // A fresh avatar for each item, so that nothing worn for one picture shows in the
            // next.
            const Ref<Avatar> avatar = Dress(room, room.BareOutfit(figureType), options);
            // Tries the second connection when the first gives nothing. The pictures are taken in
            // either case.
            if (!FittingRoom::Wear(*avatar, item)) FittingRoom::Wear(*avatar, item, 1);
            ShootFrontAndBack(sheet, *avatar);
        }
    }
    return sheet.Compose();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App program("Draws contact sheets of the baked content, on real avatars.");
    program.add_option("kind", options.kind)->required()->check(CLI::IsMember({"items", "clips", "presets"}));
    program.add_option("--figure", options.figure)->check(CLI::IsMember({"Brickling", "Puppet"}));
    program.add_option("--filter", options.filter, "Part of an item's type or lower-case name, or of a clip's name");
    program.add_option("--wear", options.wear, "Items to put on first")->delimiter(',');
    program.add_option("--skin", options.skin, "A skin colour's id");
    program.add_option("--cell", options.cell, "The height of one picture")->check(CLI::Range(30, 2000));
    // Compose divides by the number of columns, so it must not be zero.
    program.add_option("--columns", options.columns)->check(CLI::Range(1, 100));
    program.add_option("--out", options.out);
    // Returns from main on bad options or a request for help, before there is a folder to remove.
    CLI11_PARSE(program, argc, argv);

    // The process id keeps runs at the same time out of each other's data.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("avatar-sheets-{}", getpid());
    int status = 0;
    try {
        // Draw has finished before the output is replaced, so a failure while drawing leaves an
        // earlier sheet as it was.
        Files::Replace(options.out, Draw(options, folder).EncodePng());
    } catch (const std::exception& failure) {
        fmt::print(stderr, "avatar-sheets: {}\n", failure.what());
        status = 1;
    }
    // Reached after success and after a caught failure; the engine and services that used the
    // folder are gone by then.
    std::filesystem::remove_all(folder);
    return status;
}
