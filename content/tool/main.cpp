/*
 * The command line of the content tool. Without a subcommand it bakes both trees and then the
 * thumbnails into the output folder; `sheet` and `portrait` write a single PNG there instead. All
 * three load the whole library first. The exit code is 0 for success, 1 for failed work and 2 for
 * a wrong command line.
 */
#include <CLI/CLI.hpp>

#include "content/tool/output/catalogue.h"
#include "content/tool/preview/sheets.h"
#include "content/tool/preview/thumbnails.h"
#include "content/tool/work.h"

using namespace Content;

int main(int argc, char** argv) {
    std::string sources = AVATAR_CONTENT_SOURCES, out, outfitFile;
    std::optional<std::size_t> itemCount;
    SheetRequest request;

    CLI::App app("Bakes the art and the sample catalogue into a service/ and a resources/ tree.");
    // Lets the options of the app, such as --out, also stand after the name of a subcommand.
    app.fallthrough();
    app.add_option("--sources", sources, "The folder of the sources")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--out", out, "The folder for the trees, or the PNG file for a picture")->required();
    app.add_option("--items", itemCount, "Repeat or cut the catalogue to this many items")
        ->check(CLI::Range(1, 1'000'000));

    auto* sheet = app.add_subcommand("sheet", "Draw a contact sheet");
    sheet->add_option("kind", request.kind, "items, tiles, outfits, clips, faces or models")->required();
    sheet->add_option("filters", request.filters, "Names, figures, item types or themes; a comma means 'or'");
    // One --wear takes one word, split at its commas. Otherwise it would swallow the filters that
    // follow it.
    sheet->add_option("--wear", request.wear, "Items to put on the figure")->delimiter(',')->allow_extra_args(false);
    sheet->add_option("--skin", request.skin, "The skin colour");
    sheet->add_option("--frames", request.frames, "Pictures of each clip")->check(CLI::Range(1, 24));
    sheet->add_option("--yaw", request.yaw, "Degrees from the front");
    sheet->add_option("--cell", request.cell, "The height of one picture")->check(CLI::Range(64, 1200));

    auto* portrait = app.add_subcommand("portrait", "Draw the thumbnail of an outfit");
    portrait->add_option("outfit", outfitFile, "A file of outfit JSON")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as an exception too, with exit code 0. Other codes
        // become 2, to differ from the 1 below.
        return app.exit(error) == 0 ? 0 : 2;
    }

    try {
        const Library library(sources);
        const auto destination = std::filesystem::absolute(out);
        if (*sheet) {
            Files::Replace(destination, DrawSheet(request, library).EncodePng());
        } else if (*portrait) {
            // The outfit points into the library, which therefore has to outlive it.
            const Outfit outfit = ReadOutfit(ReadFile(outfitFile), library);
            Files::Replace(destination, Studio(library).Portrait(outfit).EncodePng());
        } else {
            Write(Bake(library, itemCount.value_or(library.items.size())), destination);
            Write(Thumbnails(library), destination);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
