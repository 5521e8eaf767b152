/*
 * Takes a test from a few XML attributes to finished scene bricks. The string helpers nest into
 * one another to make the document, loading it runs the engine until the assets have arrived, and
 * the generator then turns the draft into objects. Geometry is looked up among the designs the
 * test has registered, so a design must exist before a brick that uses it is loaded. The remaining
 * helpers read materials, reference counts and warnings back as plain values that are easy to
 * compare.
 */
#pragma once

#include <fmt/core.h>

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "assets/storage/material_reference_counter.h"
#include "engine/graphics/primitives.h"
#include "frame/utils/text.h"
#include "model/compound_entity_tracker.h"
#include "model/model_generator.h"
#include "model/scene/scene_brick.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace PLIX::ZoruvARO {

/// Builds models from bundles that are made in memory, out of cubes. Every brief has the pictures "star" and "dots".
class Workbench : public Testing::EngineTest {
protected:
    // Material ids as written in the materials attribute. The scene tests count on Clear being
    // transparent and Red opaque.
    static constexpr int Red = 610, Yellow = 615, Clear = 660, Gold = 670;

    // Answers asset requests from memory. A request for anything but brick geometry gets a
    // decoration brief.
    struct Shelf : AssetProvider {
        Shelf() : AssetProvider(WebBackend::NONE, nullptr, LoadMethod::NONE, nullptr, true) {}

        std::shared_ptr<BundleAsset> MakeBundleAsset(std::type_index type, const BundleDescription& bundle,
                                                     bool) override {
            // A design that was never registered throws std::out_of_range here.
            if (type == typeid(BrickGeometryAsset)) return designs.at(bundle.id);
            const auto brief = std::make_shared<CompoundDecorationAsset>(AssetArgs{.ID = bundle.id}, nullptr);
            for (const char* name : {"star", "dots"}) {
                brief->Decorations.emplace_back(std::make_shared<Texture>(2, 2))->name = name;
            }
            // Nothing downloads this asset, so its status is set by hand.
            brief->Status = EntityStatus::Complete;
            return brief;
        }

        // Keyed by the design id in decimal, which Design also gives its root as a name.
        std::map<std::string, std::shared_ptr<BrickGeometryAsset>> designs;
    };

    Workbench() {
        for (const std::string kind : {"Knob", "Knob_T"}) {
            // Has to come before Register, while an earlier entry under this name is still in
            // place.
            kept.KeepResource<GltfModel>("CommonParts/" + kind);
            // The loader can run after the loop has ended, so it captures its own copy of the
            // name.
            Resources::Register<GltfModel>("CommonParts/" + kind, [kind] {
                const auto model = std::make_shared<GltfModel>(Prototype(SceneObject::CreatePrototype(kind)));
                AddMesh(*model->root, kind == "Knob" ? Primitives::Cube() : Primitives::Quad());
                return model;
            });
        }
    }

    // The tracker and the cache are reached through statics and outlive the fixture. Without this,
    // one test's models and assets would still be there in the next.
    ~Workbench() override {
        CompoundEntityTracker::Instance().Clear();
        AssetCache::ClearCache(true);
    }

    static void AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh) {
        object.AddComponent<MeshFilter>(std::move(mesh));
        object.AddComponent<MeshRenderer>();
    }

    /// A design with an object at each path. All but placeholders and bones have a mesh.
    BrickGeometryAsset& Design(int id, std::initializer_list<std::string_view> paths = {"Shell"}) {
        const Ref<SceneObject> root = SceneObject::CreatePrototype(std::to_string(id));
        for (const std::string_view path : paths) {
            Ref<Transform> node = root->GetTransform();
            for (const std::string& name : Utils::Split(path, '/')) {
                // Paths with a common beginning share its nodes: Rig/Skeleton/A/B/C and
                // Rig/Skeleton/A/D/Spare have one A between them.
                if (!node->Find(name)) SceneObject::Create(name, node);
                node = node->Find(name);
            }
            if (path.starts_with("Knobs")) {
                // Placeholders stand in a row at height 1, with the sibling index as x: the first
                // at 0, the second at 1.
                node->SetLocalPosition({float(node->SiblingIndex()), 1, 0});
            } else if (!path.starts_with("Rig")) {
                AddMesh(node->Owner(), Primitives::Cube());
            }
        }
        // The shelf holds the asset. Registering the same id again replaces it, so do not keep the
        // earlier reference.
        return *(shelf->designs[root->name] = std::make_shared<BrickGeometryAsset>(root));
    }

    /// A part element, with one bone for each set of bone attributes.
    std::string Part(int design, std::string_view attributes, std::initializer_list<std::string_view> bones = {""}) {
        // Parts, bones and bricks draw from one counter, because the reader refuses a brick refID
        // that is used twice. The default single bone has no attributes and so leaves the part at
        // the origin.
        std::string text = fmt::format("<Part refID='{}' designID='{};A' {}>", ++_refId, design, attributes);
        for (const std::string_view bone : bones) text += fmt::format("<Bone refID='{}' {}/>", ++_refId, bone);
        return text + "</Part>";
    }

    std::string Brick(int design, const std::string& parts, int brief = 0) {
        return fmt::format("<Brick refID='{0}' uuid='u{0}' designID='{1};A' decorationBriefId='{2};B'>{3}</Brick>",
                           ++_refId, design, brief, parts);
    }

    std::string Plain(int design, int color, std::string_view bone = "") {
        return Brick(design, Part(design, fmt::format("materials='{}:0'", color), {bone}));
    }

    // Accepts several Brick elements joined into one string. The check is an EXPECT because a
    // fatal assertion cannot be used in a function that returns a value, so on a timeout the draft
    // is returned all the same.
    std::shared_ptr<ModelDraft> Load(const std::string& bricks) {
        const auto draft =
            std::make_shared<ModelDraft>(shelf, "<BLDX versionMajor='6'><Bricks>" + bricks + "</Bricks></BLDX>", true);
        RequestOperator::Instance().ScheduleSingle(draft, {}, 1);
        EXPECT_TRUE(StepUntil([&] { return !draft->IsDownloading(); }));
        return draft;
    }

    BuiltModel Build(const std::string& bricks) {
        return ModelGenerator::BuildModel(Load(bricks), false, "Model", true);
    }

    // Returns the first brick found, so pass a single one.
    Ref<SceneBrick> BuildBrick(const std::string& brick) {
        return Build(brick).root->GetComponentInChildren<SceneBrick>();
    }

    // Looks at the first part only, in the geometry it shows now. The path is relative to that
    // geometry and has to exist in it.
    static Ref<Renderer> Surface(Ref<SceneBrick> brick, std::string_view path) {
        return brick->Parts.at(0)->CurrentGeometry->GetTransform().Find(path)->Owner().GetComponent<Renderer>();
    }

    static std::string Wears(Ref<SceneBrick> brick, std::string_view path) {
        return Surface(brick, path)->SharedMaterial()->name;
    }

    static int References(const std::string& name) { return MaterialReferenceCounter::GetRefCount(name); }

    // Joined into one string, so that comparing with "" prints the warnings when the check fails.
    std::string Warnings() const {
        std::string all;
        for (const std::string& text : Logged(LogLevel::Warn)) all += text + "\n";
        return all;
    }

    std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>();

private:
    int _refId = 0;
};

}  // namespace PLIX::ZoruvARO
