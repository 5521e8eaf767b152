/*
 * Walks a building instruction, in which sub-builds hold steps and steps hold further sub-builds,
 * and gathers bricks, parts and bags from it. SubBuildExtensions::GetBricks and
 * StepExtensions::GetBricks call each other to reach every level, so the nesting must be free of
 * cycles. The lists are gathered anew on each call and keep duplicates unless they pass through
 * Distinct. A search without a match gives null or -1, except that GetBricksForBag throws.
 */
#include "model/queries/instruction_queries.h"

#include <algorithm>

#include "frame/errors.h"
#include "frame/utils/collections.h"
#include "model/queries/brick_queries.h"
#include "model/queries/distinct.h"

namespace PLIX::ZoruvARO {

using namespace QORLib;

namespace {

// The two lists must not be the same one, since a vector cannot insert a range of itself.
template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// Each element is dereferenced, so the list may not hold null. The first match in list order wins.
template <class T, class Predicate>
std::shared_ptr<T> FirstOrNull(const std::vector<std::shared_ptr<T>>& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, [&](const auto& element) { return matches(*element); });
    return found != list.end() ? *found : nullptr;
}

bool HasBehavior(const Step& step, std::string_view name) {
    return std::ranges::count(step.Behaviors, name, &Behavior::Name) > 0;
}

std::vector<std::shared_ptr<ExplodedPart>> ExplodedPartsOf(const Explode& explode) {
    std::vector<std::shared_ptr<ExplodedPart>> parts;
    ExplodeExtension::GetExplodedParts(explode, parts);
    return parts;
}

// Tries the top itself, then everything below it depth first. The text "root" also matches a
// sub-build whose key is empty, so an unnamed top is found under "root" before anything nested in
// it.
SubBuildPtr FindSubBuild(const SubBuildPtr& top, std::string SubBuild::* key, std::string_view text) {
    if (!top) return nullptr;
    std::vector all{top};
    SubBuildExtensions::GetAllSubBuilds(*top, all);
    return FirstOrNull(all,
                       [&](const SubBuild& one) { return one.*key == text || ((one.*key).empty() && text == "root"); });
}

}  // namespace

namespace BuildingInstructionExtensions {

// If several bags held the brick, the first in the order of Bags would win. Each call searches
// through the bags again, which adds up when it is made for every brick of a list.
BagPtr GetBagForBrick(const BuildingInstruction& instruction, const std::shared_ptr<Brick>& brick) {
    for (const auto& [key, bag] : instruction.Bags) {
        if (Utils::Has(bag->Elements.Bricks, brick)) return bag;
    }
    return nullptr;
}

std::vector<BagPtr> GetBagsForSubBuild(const BuildingInstruction& instruction, const SubBuildPtr& subBuild) {
    std::vector<BagPtr> bags;
    for (const auto& brick : SubBuildExtensions::GetBricks(subBuild)) {
        if (BagPtr bag = GetBagForBrick(instruction, brick)) bags.push_back(std::move(bag));
    }
    return Distinct(bags);
}

// Goes by the bag's Number, whereas GetBricksForBag goes by the key of its entry in Bags.
BagPtr GetBagById(const BuildingInstruction& instruction, int number) {
    for (const auto& [key, bag] : instruction.Bags) {
        if (bag->Number == std::uint32_t(number)) return bag;
    }
    return nullptr;
}

// Replays the building order: a brick from a bag opens that bag, and a brick from none is counted
// to the bag open at that moment. For a (bag 1), b (none), c (bag 2), d (none), bag 1 gives b and
// bag 2 gives d. Bricks of nested sub-builds are not looked at.
BrickList GetLooseBricksForBag(const BuildingInstruction& instruction, const SubBuild& subBuild, const BagPtr& bag) {
    BrickList built;
    for (const auto& step : subBuild.ChronologicalSteps) Append(built, StepExtensions::GetBricksFromInBricks(*step));

    // Loose bricks placed before any bag belong to the first one opened, so that bag is found in
    // advance; stickers do not decide it. If no bag is found, openBag stays null and only a null
    // bag can match until one opens.
    BagPtr openBag;
    for (const auto& brick : built) {
        if (!openBag && !BrickExtensions::IsStickerBrick(*brick)) openBag = GetBagForBrick(instruction, brick);
    }

    BrickList loose;
    for (const auto& brick : built) {
        if (const BagPtr own = GetBagForBrick(instruction, brick)) {
            // A sticker that lies in a bag opens it as well, but a sticker in no bag is never
            // returned as loose.
            openBag = own;
        } else if (openBag == bag && !BrickExtensions::IsStickerBrick(*brick)) {
            loose.push_back(brick);
        }
    }
    return loose;
}

std::map<std::shared_ptr<Brick>, BagPtr> GetBrickBagMapping(const BuildingInstruction& instruction,
                                                            const BrickList& bricks) {
    std::map<std::shared_ptr<Brick>, BagPtr> mapping;
    // A brick in no bag is entered with null, so a missing key means that the brick was not in the
    // list. The map is ordered by pointer, not by building order.
    for (const auto& brick : bricks) mapping.emplace(brick, GetBagForBrick(instruction, brick));
    return mapping;
}

// The reference leads into the instruction's own bag, so it must not outlive that bag.
const BrickList& GetBricksForBag(const BuildingInstruction& instruction, std::uint32_t key) {
    for (const auto& [ownKey, bag] : instruction.Bags) {
        if (ownKey == key) return bag->Elements.Bricks;
    }
    throw ArgumentError("There is no bag with the key " + std::to_string(key));
}

}  // namespace BuildingInstructionExtensions

namespace StepExtensions {

bool DontShowEopStep(const Step& step) { return HasBehavior(step, "noEOP"); }
bool SpecialEopStep(const Step& step) { return HasBehavior(step, "SpecialEOP"); }
bool MinibuildEopStep(const Step& step) { return HasBehavior(step, "showMiniBuild"); }

// Looks only at the bricks the step adds itself, not at those of its sub-builds or multi-builds.
bool StepHasSticker(const Step& step) {
    return bool(FirstOrNull(GetBricksFromInBricks(step), BrickExtensions::IsStickerBrick));
}

bool HasArrows(const Step& step) { return bool(FirstOrNull(step.View.Explosions, ExplodeExtension::HasArrows)); }

BrickList GetBricksFromInBricks(const Step& step) {
    BrickList bricks;
    for (const InBrick& added : step.InBricks) bricks.push_back(added.Brick);
    return bricks;
}

BrickList GetBricksFromSubbuilds(const Step& step) {
    BrickList bricks;
    for (const auto& subBuild : step.SubBuilds) Append(bricks, SubBuildExtensions::GetBricks(subBuild));
    return bricks;
}

BrickList GetBricksFromMultibuilds(const Step& step) {
    BrickList bricks;
    for (const MultiBuild& multiBuild : step.MultiBuilds) Append(bricks, multiBuild.Bricks);
    return bricks;
}

// Bricks added directly come first, then those of the sub-builds, then those of the multi-builds.
// A brick that is in two of these groups appears twice.
BrickList GetBricks(const Step& step) {
    BrickList bricks = GetBricksFromInBricks(step);
    Append(bricks, GetBricksFromSubbuilds(step));
    Append(bricks, GetBricksFromMultibuilds(step));
    return bricks;
}

PartList GetExplodedPartsList(const std::vector<std::shared_ptr<Explode>>& explosions) {
    PartList parts;
    for (const auto& explode : explosions) {
        for (const auto& exploded : ExplodedPartsOf(*explode)) parts.push_back(exploded->Part);
    }
    return Distinct(parts);
}

// A step of the outermost sub-build has depth 0, and a step of a sub-build nested in that step has
// depth 1. A parent that no longer exists counts as none.
int GetDepth(const Step& step) {
    const auto subBuild = step.Parent.lock();
    const auto enclosing = subBuild ? subBuild->Parent.lock() : nullptr;
    return enclosing ? 1 + GetDepth(*enclosing) : 0;
}

}  // namespace StepExtensions

namespace SubBuildExtensions {

BrickList GetBricks(const SubBuildPtr& subBuild) {
    if (!subBuild) return {};
    BrickList bricks;
    for (const auto& step : subBuild->Steps) Append(bricks, StepExtensions::GetBricks(*step));
    return bricks;
}

std::vector<std::shared_ptr<Step>> GetSubBuildSteps(const SubBuildPtr& subBuild) {
    if (!subBuild) return {};
    std::vector<std::shared_ptr<Step>> steps;
    for (const auto& step : subBuild->Steps) {
        // Nested steps go in before the step that holds them. If step 1 holds a sub-build with the
        // steps a and b, and step 2 follows, the result is a, b, 1, 2.
        for (const auto& nested : step->SubBuilds) Append(steps, GetSubBuildSteps(nested));
        steps.push_back(step);
    }
    return steps;
}

// The id is compared as text, so "0012" does not find design 12.
std::shared_ptr<Brick> GetBrickById(const SubBuildPtr& subBuild, std::string_view designId) {
    return FirstOrNull(GetBricks(subBuild),
                       [&](const Brick& brick) { return std::to_string(brick.Design.Id) == designId; });
}

PartList GetParts(const SubBuildPtr& subBuild) {
    PartList parts;
    for (const auto& brick : GetBricks(subBuild)) Append(parts, brick->Parts);
    return Distinct(parts);
}

void AddVariants(std::vector<Identifier>& list, const Explode& explode) {
    for (const auto& part : ExplodedPartsOf(explode)) {
        if (part->Variant) list.push_back(*part->Variant);
    }
}

std::vector<Identifier> GetVariantsInSteps(const SubBuildPtr& subBuild) {
    auto steps = GetSubBuildSteps(subBuild);
    // The step that holds this sub-build is not among the sub-build's own steps, but its
    // explosions count too. It goes last, and variants found more than once stay in the list.
    if (subBuild && !subBuild->Parent.expired()) steps.push_back(subBuild->Parent.lock());
    std::vector<Identifier> variants;
    for (const auto& step : steps) {
        for (const auto& explode : step->View.Explosions) AddVariants(variants, *explode);
    }
    return variants;
}

SubBuildPtr GetTopLevelSubBuild(const SubBuild& subBuild, std::string_view name) {
    const int index = GetPathIndex(subBuild, name);
    // GetPathIndex has already thrown if there are no steps, so front() has an element here.
    return index < 0 ? nullptr : subBuild.Steps.front()->SubBuilds[index];
}

// Searches only the first step, and only its direct sub-builds. Without any step, at(0) throws
// std::out_of_range.
int GetPathIndex(const SubBuild& subBuild, std::string_view name) {
    const auto& paths = subBuild.Steps.at(0)->SubBuilds;
    const auto found = std::ranges::find(paths, name, &SubBuild::Name);
    return found != paths.end() ? int(found - paths.begin()) : -1;
}

SubBuildPtr GetSubBuildById(const SubBuildPtr& subBuild, std::string_view id) {
    return FindSubBuild(subBuild, &SubBuild::PersistentId, id);
}

SubBuildPtr GetSubBuildByName(const SubBuildPtr& subBuild, std::string_view name) {
    return FindSubBuild(subBuild, &SubBuild::Name, name);
}

// Appends to what the list already holds, each sub-build before those nested in it. The starting
// one is not added, which is why FindSubBuild puts it in first.
void GetAllSubBuilds(const SubBuild& subBuild, std::vector<SubBuildPtr>& list) {
    for (const auto& step : subBuild.Steps) {
        for (const auto& nested : step->SubBuilds) {
            list.push_back(nested);
            GetAllSubBuilds(*nested, list);
        }
    }
}

}  // namespace SubBuildExtensions

namespace ExplodeExtension {

// Appends as well: the explosion's own parts first, then those of the explosions nested in it.
void GetExplodedParts(const Explode& explode, std::vector<std::shared_ptr<ExplodedPart>>& list) {
    Append(list, explode.ExplodedParts);
    for (const auto& nested : explode.Explosions) GetExplodedParts(*nested, list);
}

// Nested explosions count: one without arrows of its own still gives true when a part further down
// has some.
bool HasArrows(const Explode& explode) {
    return std::ranges::any_of(ExplodedPartsOf(explode), [](const auto& part) { return !part->Arrows.empty(); });
}

bool HasVariants(const Explode& explode) {
    return std::ranges::any_of(ExplodedPartsOf(explode), [](const auto& part) { return part->Variant.has_value(); });
}

}  // namespace ExplodeExtension

}  // namespace PLIX::ZoruvARO
