/*
 * Turns a library into the contents of all its files and writes them to a folder. The planning
 * functions first register a path and a recipe for each slow file, without making anything.
 * Running the plan then makes them in parallel and fills in the checksums, after which the lists
 * and manifests are made one by one. Recipes refer to the library and to the checksums instead of
 * copying them, so both must stay in place until the run is over.
 */
#include "content/tool/bake.h"

#include "content/tool/output/bundles.h"
#include "content/tool/output/catalogue.h"
#include "content/tool/work.h"

namespace Content {

namespace {

/// Stickers are filed under a product, and the sample models all belong to this one.
constexpr std::string_view StickerProduct = "1_1";

/// The files that take time to make. One that several items share is made once.
class Plan {
public:
    using Recipe = std::function<Bytes()>;

    /// `checksum`, if any, receives that of the finished file.
    void Add(const std::filesystem::path& path, Recipe recipe, std::string* checksum = nullptr) {
        // Only a new path is inserted, so the first recipe for a path wins and later ones are
        // dropped. The job can keep a pointer to its entry, because a std::map does not move its
        // entries when others are added.
        if (_tree.try_emplace(path).second) _jobs.push_back({&_tree[path], std::move(recipe), checksum});
    }

    template <class Id>
    void AddBundle(std::string_view kind, const Id& id, std::map<Id, std::string>& checksums, Recipe recipe) {
        // The checksum's entry is created here, while there is one thread. During the run the
        // workers only fill strings that exist, and never change the map itself. A repeated id
        // leads to the same path and the same string, so dropping the second recipe loses nothing.
        Add(fmt::format("service/{}/{}/{}.zip", kind, id, Revision), std::move(recipe), &checksums[id]);
    }

    Tree Run() {
        // Each job writes to its own file and its own checksum, so the workers need no lock.
        ParallelFor(_jobs.size(), [&](std::size_t i) {
            *_jobs[i].file = _jobs[i].recipe();
            if (_jobs[i].checksum) *_jobs[i].checksum = ChecksumOf(*_jobs[i].file);
        });
        // The tree is moved out, so a plan can be run only once.
        return std::move(_tree);
    }

private:
    // Owns just the recipe. The file points into the plan's tree, and the checksum into the
    // caller's map or nowhere.
    struct Job {
        Bytes* file;
        Recipe recipe;
        std::string* checksum;
    };

    Tree _tree;
    std::vector<Job> _jobs;
};

void PlanBundles(const Library& library, Plan& plan, Checksums& checksums) {
    const auto addPrints = [&](const std::vector<Brick>& bricks) {
        for (const auto& brick : bricks) {
            // A brief of 0 stands for no print, so such a brick gets no bundle.
            if (brick.Brief() == 0) continue;
            plan.AddBundle("decorations", brick.Brief(), checksums.decorations,
                           [&] { return DecorationBundle(brick, library.artwork); });
        }
    };
    for (const auto& item : library.items) {
        if (item.face) {
            plan.Add(fmt::format("service/expressions/expression_{}.zip", item.face->image),
                     [&] { return ExpressionBundle(*item.face, library.figures.at(item.figure), library.artwork); });
        }
        // The design is read for every item, not just for capes, so every item needs a first brick
        // with a part.
        if (const int design = item.First().part->design; item.type == ItemType::Cape) {
            // The design is a local that is gone when the recipe runs, so it is copied. The other
            // recipes here refer to objects in the library.
            plan.Add(fmt::format("service/capes/capecloth.{}.zip", design), [=] { return CapeClothBundle(design); });
        }
        addPrints(item.bricks);
    }
    for (const auto& model : library.showpieces) {
        addPrints(model.bricks);
        plan.Add("service/models/" + Files::SafeName(model.name) + ".bldx", [&] { return Bldx(model); });
        // Must stay below the model's own file, which is wanted with or without stickers.
        if (model.stickers.empty()) continue;
        plan.AddBundle("stickersheets", fmt::format("{}_{}", StickerProduct, model.sheet), checksums.stickerSheets,
                       [&] { return StickerSheetBundle(model, library.artwork); });
    }
    for (const auto& [name, twins] : library.parts) {
        for (const auto& part : twins)
            plan.AddBundle("bricks", part.design, checksums.bricks, [&] { return BrickBundle(part); });
    }
}

void PlanSprites(const std::filesystem::path& sources, const std::filesystem::path& destination, Plan& plan) {
    for (const auto& sprite : ReadSprites(sources)) {
        // The list of sprites ends with this function, before the recipe runs, so each recipe
        // keeps a copy of its sprite.
        plan.Add(destination / sprite.path, [sprite] {
            try {
                return Rasterise(sprite.svg).EncodePng();
            } catch (const SourceError& error) {
                // Adds where the sprite came from, which the drawing code does not get to know as
                // it is given the SVG alone.
                throw SourceError(sprite.where + ": " + error.what());
            }
        });
    }
}

void PlanResources(const Library& library, Plan& plan) {
    for (const auto& [name, figure] : library.figures) {
        plan.Add("resources/Rigs/" + Files::SafeName(name) + ".glb", [&] { return RigFile(figure, library); });
    }
    for (const auto& [kind, surface] : library.commonParts) {
        // These two names are temporary strings, so the recipe copies the name, while the surface
        // stays in the library and is only referred to.
        for (const auto& name : {kind, kind + "_T"}) {
            plan.Add("resources/CommonParts/" + Files::SafeName(name) + ".glb",
                     [name, &surface] { return CommonPartFile(name, surface); });
        }
    }
    for (const auto& [name, sound] : library.sounds) {
        plan.Add("resources/Sounds/" + Files::SafeName(name) + ".wav", [&sound] { return sound.EncodeWav(); });
    }
    PlanSprites(library.folder / "sprites", "resources", plan);
}

}  // namespace

Tree Bake(const Library& library, std::size_t itemCount) {
    Plan plan;
    Checksums checksums;
    PlanBundles(library, plan, checksums);
    PlanResources(library, plan);
    PlanSprites(library.folder / "service", "service", plan);

    // The manifests below need the checksums, which are empty until this has returned.
    Tree tree = plan.Run();
    tree["service/items.json"] = ItemList(library, itemCount);
    tree["resources/LaunchCache/items.json"] = ItemList(library, itemCount, RelativeToItemList);
    // Made once and stored under both paths.
    tree["service/connectome.json"] = tree["resources/LaunchCache/connectome.json"] = Connectome(library);
    tree["service/manifest.json"] = tree["resources/LaunchCache/androidManifest.json"] = JsonManifest(checksums);
    tree["service/manifest.xml"] = XmlManifest(checksums);
    tree["service/presets.json"] = PresetList(library, itemCount);
    tree["service/unlocked.json"] = UnlockedList(library, itemCount);
    tree["resources/LaunchCache/creationtime.json"] =
        R"({"LastManifestUpdate":1,"LastFieldConnectomeUpdate":1,"LastItemsUpdate":1})";
    return tree;
}

void Write(const Tree& tree, const std::filesystem::path& folder) {
    for (const auto& [path, bytes] : tree) {
        // A missing file reads as no value, which differs even from empty contents, so it is
        // written too. Files in the folder that are not in the tree stay where they are.
        if (Files::Read(folder / path) != bytes) Files::Replace(folder / path, bytes);
    }
}

}  // namespace Content
