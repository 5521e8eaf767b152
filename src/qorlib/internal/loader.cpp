/*
 * Builds a Model from a parsed document in one pass plus a short list of delayed actions. The
 * factory picks a loader by major version, the loader checks the full version and turns it into a
 * Dialect, and a DocumentReader made for that one document does the reading. Bricks are read
 * first, then the groups that refer to them, and last the links between stickers and parts. All of
 * them share one LoadMap, which resolves the numbers.
 */
#include "qorlib/internal/loader.h"

#include <fmt/core.h>

#include <functional>

#include "qorlib/internal/load_map.h"

namespace PLIX::QORLib::Internal::Loader {
namespace {

using namespace GenericParser;

/// All that differs between the supported versions.
struct Dialect {
    bool separateRevisions = false;  ///< A revision has its own attribute instead of following its id after a ";".
    bool stickerElement = true;
};

// Missing version attributes read as 0, so a document without them is refused as version 0.0.
BldxVersion ReadVersion(pugi::xml_node root) { return {ReadInt(root, "versionMajor"), ReadInt(root, "versionMinor")}; }

BldxVersion RequireVersion(pugi::xml_node root, int major, int firstMinor, int lastMinor) {
    const BldxVersion version = ReadVersion(root);
    // Both minor limits are inclusive.
    if (version.Major == major && version.Minor >= firstMinor && version.Minor <= lastMinor) return version;
    throw VersionException(version.Major, version.Minor);
}

std::string ReadText(pugi::xml_node element, const char* name) { return element.attribute(name).value(); }

template <class Record>
std::vector<Record> ReadRecords(pugi::xml_node list) {
    std::vector<Record> records;
    // A missing list is a null node with no children, so it gives no records. Comments and loose
    // text between the elements are passed over.
    for (const pugi::xml_node element : list.children()) {
        if (element.type() != pugi::node_element) continue;
        Record& record = records.emplace_back(Record{.Name = element.name()});
        for (const auto& attribute : element.attributes()) {
            record.Attributes.emplace_back(attribute.name(), attribute.value());
        }
    }
    return records;
}

std::vector<Meta> ReadMetas(pugi::xml_node root) { return ReadRecords<Meta>(root.child("Meta")); }
std::vector<Behavior> ReadBehaviors(pugi::xml_node owner) { return ReadRecords<Behavior>(owner.child("Behaviors")); }

/// The reading of one document.
class DocumentReader {
public:
    explicit DocumentReader(Dialect dialect) : _dialect(dialect) {}

    // Callable only on an expiring reader, because it moves the group systems out and leaves the
    // reader spent. The order matters: groups look up bricks that must already be added, and the
    // delayed actions need every part.
    std::shared_ptr<Model> Read(pugi::xml_node root) && {
        ReadBricks(root);
        ReadGroupSystems(root);
        for (const auto& action : _postLoadActions) action();
        return std::make_shared<Model>(ReadText(root, "name"), ReadMetas(root), _loaded.GetBricks(),
                                       std::move(_loaded.brickGroupSystems));
    }

private:
    Identifier ReadIdentifier(pugi::xml_node element, const char* id, const char* revision) const {
        // With separate revisions a missing id reads as 0. In the other form a missing id gives an
        // empty Identifier, but one that is present must hold exactly one ";": "3001;B" gives Id
        // 3001 and revision "B", while plain "3001" throws.
        if (_dialect.separateRevisions) return {ReadInt(element, id), ReadText(element, revision)};
        const auto text = ReadString(element, id);
        if (!text) return {};
        const auto pieces = SplitInTwo(*text, ';');
        if (!pieces) throw FormatException(fmt::format("Invalid identifier {0}", *text));
        return {ParseInt(pieces->first), std::string(pieces->second)};
    }

    std::optional<Identifier> ReadOptionalIdentifier(pugi::xml_node element, const char* id,
                                                     const char* revision) const {
        // Tells a missing id from one written as 0, which ReadIdentifier alone would not.
        if (!element.attribute(id)) return std::nullopt;
        return ReadIdentifier(element, id, revision);
    }

    void ReadBricks(pugi::xml_node root) {
        // Each element is dropped once it is read, so the model grows into the memory that the document gives up.
        pugi::xml_node list = root.child("Bricks");
        for (pugi::xml_node element = list.child("Brick"); element;) {
            // A missing refID becomes -1, which AddBrick refuses, so every brick must carry a
            // number.
            const auto brick = _loaded.AddBrick(ReadReference(element, "refID"));
            brick->Design = ReadIdentifier(element, "designID", "version");
            brick->PersistentId = ReadText(element, "uuid");
            brick->DecorationBrief = ReadIdentifier(element, "decorationBriefId", "decorationBriefVersion");
            brick->ItemNos = ReadText(element, "itemNos");
            brick->Behaviors = ReadBehaviors(element);
            ReadParts(element, brick);
            // The next sibling is looked up before the element is removed; afterwards the element
            // could no longer lead to it. Whatever the model needs must have been copied by this
            // point.
            list.remove_child(std::exchange(element, element.next_sibling("Brick")));
        }
    }

    void ReadParts(pugi::xml_node brickElement, const std::shared_ptr<Brick>& brick) {
        for (const pugi::xml_node element : brickElement.children("Part")) {
            const auto part = brick->Parts.emplace_back(_loaded.AddPart(ReadReference(element, "refID")));
            // The brick owns its parts, and this weak link back avoids a cycle that would keep
            // both alive.
            part->Parent = brick;
            part->Surfaces = ReadSurfaceDescriptions(element, "materials");
            part->PartType = ReadPartType(element, "partType");
            // Must come before the design, which checks whether a variant was found.
            part->Variant = ReadOptionalIdentifier(element, "variantID", "version");
            // A part has one "version" attribute, and the variant has first claim on it.
            part->Design = ReadIdentifier(element, "designID", part->Variant ? "" : "version");
            if (part->PartType == Part::Type::Sticker) {
                ReadSticker(element, part);
            } else {
                part->Decorations = ReadDecorationDescriptions(element, "decoration");
            }
            for (const pugi::xml_node boneElement : element.children("Bone")) {
                Bone& bone = *part->Bones.emplace_back(_loaded.AddBone(ReadReference(boneElement, "refID")));
                bone.Transformation = ReadTransformation(boneElement);
                bone.Behaviors = ReadBehaviors(boneElement);
            }
        }
    }

    void ReadSticker(pugi::xml_node partElement, const std::shared_ptr<Part>& part) {
        const auto decorations = ReadDecorationDescriptions(partElement, "decoration");
        if (decorations.size() != 1) {
            throw FormatException(
                fmt::format("Sticker parts must contain exactly one decoration: {0} has invalid decorations: {1}",
                            part->Design.ToString(), decorations.size()));
        }

        StickerDescription& sticker = part->Sticker;
        sticker.Decoration = decorations.front();
        sticker.StickerSheet = ReadIdentifier(partElement, "stickerSheetId", "stickerSheetVersion");
        // Without a sheet id, the number before the underscore in the image id is used: "9001_3"
        // gives sheet 9001 with no revision. An image id without exactly one underscore throws.
        if (sticker.StickerSheet.Id == 0) {
            const auto pieces = SplitInTwo(sticker.Decoration.ImageId, '_');
            if (!pieces) {
                throw FormatException(
                    "Sticker image id is not in the expected format <stickersheetid>_<stickernumber> " +
                    sticker.Decoration.ImageId);
            }
            sticker.StickerSheet = {.Id = ParseInt(pieces->first)};
        }

        const pugi::xml_node element = partElement.child("Sticker");
        // The anchor then stays at zero and the sticker is stuck to no part.
        if (!element || !_dialect.stickerElement) return;
        sticker.Anchor = ReadVector2(element, "anchor");
        // The part it is stuck to may come later in the document.
        _postLoadActions.emplace_back([this, part, target = ReadReference(element, "stuckToPartRef")] {
            // Runs after its XML element has been removed, which is why the target was captured as
            // a number. A missing reference, -1, leaves the link empty, and a number that no part
            // has throws here.
            part->Sticker.PartStuckTo = _loaded.GetPart(target);
        });
    }

    void ReadGroupSystems(pugi::xml_node root) {
        for (const pugi::xml_node systemElement : root.child("GroupSystems").children("BrickGroupSystem")) {
            // This reference, like the one to the group below, holds only until the next element
            // is appended to its vector, so it must not be kept beyond its own loop pass.
            BrickGroupSystem& system = _loaded.brickGroupSystems.emplace_back(ReadText(systemElement, "name"));
            for (const pugi::xml_node element : systemElement.children("Group")) {
                BrickGroup& group = system.Groups.emplace_back(ReadText(element, "name"));
                group.Behaviors = ReadBehaviors(element);
                for (const int refId : ReadIntList(element, "brickRefs")) {
                    // A -1 in the list gives null and is dropped; an unknown number throws.
                    if (auto brick = _loaded.GetBrick(refId)) group.Bricks.push_back(std::move(brick));
                }
            }
        }
    }

    Dialect _dialect;
    LoadMap _loaded;
    std::vector<std::function<void()>> _postLoadActions;
};

}  // namespace

std::pair<std::shared_ptr<Model>, BldxVersion> Bldx5Loader::CreateModel(pugi::xml_node root) const {
    const BldxVersion version = RequireVersion(root, 5, 4, 14);
    // Version 5.4 has separate revisions and no sticker element, 5.5 to 5.11 have neither, and
    // 5.12 to 5.14 have the sticker element only.
    const Dialect dialect{.separateRevisions = version.Minor < 5, .stickerElement = version.Minor >= 12};
    return {DocumentReader(dialect).Read(root), version};
}

std::pair<std::shared_ptr<Model>, BldxVersion> Bldx6Loader::CreateModel(pugi::xml_node root) const {
    using Limits = std::numeric_limits<int>;
    // The limits span every int, so only the major version is really tested.
    const BldxVersion version = RequireVersion(root, 6, Limits::min(), Limits::max());
    return {DocumentReader(Dialect{}).Read(root), version};
}

// Looks at the major version only: 5.3 gets a loader here and is refused in its CreateModel.
std::unique_ptr<ILoader> LoaderFactory::Create(pugi::xml_node root) {
    const BldxVersion version = ReadVersion(root);
    if (version.Major == 6) return std::make_unique<Bldx6Loader>();
    if (version.Major == 5) return std::make_unique<Bldx5Loader>();
    throw VersionException(version.Major, version.Minor);
}

}  // namespace PLIX::QORLib::Internal::Loader
