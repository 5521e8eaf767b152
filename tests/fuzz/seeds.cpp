// avatar-fuzz-seeds DIR: writes a folder of small, valid inputs for each fuzz target, taken from the baked content.

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/bundles/bundle.h"
#include "engine/graphics/image.h"
#include "engine/io/files.h"

// Needs exactly one argument, the folder to write to, and gives status 2 otherwise. A content file
// that can't be read makes value() throw, so the run stops instead of leaving a folder that lacks
// seeds.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using namespace Kiro;
    using nlohmann::json;
    const std::filesystem::path content = Folders::BesideProgram({}).applicationData, service = content / "service";
    const auto read = [](const std::filesystem::path& path) { return Files::Read(path).value(); };
    // One counter serves all targets, so a number is never used twice: the first item becomes
    // catalogue/seed-0 and bldx/seed-1, the next one catalogue/seed-2.
    auto seed = [&, count = 0](const char* target, const std::string& input) mutable {
        Files::Replace(std::filesystem::path(argv[1]) / target / fmt::format("seed-{}", count++), input);
    };

    const json items = json::parse(read(service / "items.json"))["Items"];
    // Items 0, 9, 18 and so on, a sample that keeps the folder small. Each is wrapped as a
    // catalogue of one item.
    for (std::size_t i = 0; i < items.size(); i += 9) {
        seed("catalogue", json{{"Items", {items[i]}}}.dump());
        seed("bldx", items[i]["AvatarItem"]["Bldx"]["bldx"]);
    }
    for (const char* name : {"connectome.json", "manifest.json", "unlocked.json"})
        seed("catalogue", read(service / name));
    seed("bldx", read(service / "models/sampler.bldx"));

    const json presets = json::parse(read(service / "presets.json"))["Outfits"];
    for (const json& preset : presets) seed("outfit", preset["OutfitDraft"].dump());
    seed("messages", "Complete|" + json{{"Outfits", {presets[0]}}}.dump());
    // Shapes that the preset message lacks: JSON cut short, nothing after the bar, no bar, and
    // many fields with an empty one near the end.
    for (const char* text :
         {R"(Complete|{"Id":"7"})", "FailedNetwork|", "Debug", "WEB|LIVE|en-us|24|48|VPC|true|Space|user||"}) {
        seed("messages", text);
    }

    // Pictures as the content tool makes them, and one of each other kind that the decoders read.
    int thumbnails = 0;
    for (const auto& file : std::filesystem::directory_iterator(service / "thumbnails")) {
        // The count comes last in the condition, so that only PNG files under 20,000 bytes use up
        // the eight places. The order of a directory is unspecified, so which eight are taken may
        // differ between machines.
        if (file.path().extension() == ".png" && file.file_size() < 20'000 && thumbnails++ < 8) {
            seed("pictures", read(file));
        }
    }
    Image gradient(24, 16);
    for (int y = 0; y < 16; ++y) {
        // The largest values, 23 * 10 = 230 and 15 * 15 = 225, still fit a byte.
        for (int x = 0; x < 24; ++x) gradient.At(x, y) = {std::uint8_t(x * 10), std::uint8_t(y * 15), 90, 200};
    }
    seed("pictures", gradient.EncodePng());
    seed("pictures", gradient.EncodeJpeg());
    seed("pictures", Image(3, 5, {1, 2, 3, 255}).EncodePng());

    seed("bundles", read(content / "resources/CommonParts/Knob.glb"));
    for (const auto& file : std::filesystem::recursive_directory_iterator(service)) {
        if (file.path().extension() != ".zip" || file.file_size() > 30'000) continue;
        const Bytes archive = read(file);
        seed("bundles", archive);
        // Bundles are not compressed, so an entry can be cut out by its signature.
        for (const char* signature : {"glTF", "\x89PNG"}) {
            // Takes the first match only, up to the next local file header. After the last entry
            // there is none: the count is then huge, substr stops at the end, and the zip's
            // directory comes along.
            if (const std::size_t start = archive.find(signature); start != Bytes::npos) {
                seed("bundles", archive.substr(start, archive.find("PK\x03\x04", start) - start));
            }
        }
        const auto bundle = Bundle::FromMemory(archive);
        for (const std::string& name : bundle->Names(Bundle::Kind::Text)) seed("bundles", *bundle->LoadText(name));
    }
}
