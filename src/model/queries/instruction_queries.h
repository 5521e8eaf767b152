#pragma once

#include <map>

#include "frame/namespaces.h"
#include "qorlib/building_instruction.h"

// Questions about building instructions. Objects compare by identity, and a search that finds nothing gives null.
namespace PLIX::ZoruvARO {

using BagPtr = std::shared_ptr<QORLib::Bag>;
using SubBuildPtr = std::shared_ptr<QORLib::SubBuild>;
using PartList = std::vector<std::shared_ptr<QORLib::Part>>;

namespace BuildingInstructionExtensions {

using QORLib::BuildingInstruction;

BagPtr GetBagForBrick(const BuildingInstruction& instruction, const std::shared_ptr<QORLib::Brick>& brick);
std::vector<BagPtr> GetBagsForSubBuild(const BuildingInstruction& instruction, const SubBuildPtr& subBuild);
/// By the number on the bag.
BagPtr GetBagById(const BuildingInstruction& instruction, int number);
/// The bricks in no bag that are built right after bricks of this one. The first bag also takes those before it.
QORLib::BrickList GetLooseBricksForBag(const BuildingInstruction& instruction, const QORLib::SubBuild& subBuild,
                                       const BagPtr& bag);
std::map<std::shared_ptr<QORLib::Brick>, BagPtr> GetBrickBagMapping(const BuildingInstruction& instruction,
                                                                    const QORLib::BrickList& bricks);
/// By the bag's key. Throws ArgumentError when there is no such key.
const QORLib::BrickList& GetBricksForBag(const BuildingInstruction& instruction, std::uint32_t key);
inline int GetBagCount(const BuildingInstruction& instruction) { return int(instruction.Bags.size()); }

}  // namespace BuildingInstructionExtensions

namespace StepExtensions {

bool DontShowEopStep(const QORLib::Step& step);
bool SpecialEopStep(const QORLib::Step& step);
bool MinibuildEopStep(const QORLib::Step& step);
bool StepHasSticker(const QORLib::Step& step);
bool HasArrows(const QORLib::Step& step);
inline bool HasInBricks(const QORLib::Step& step) { return !step.InBricks.empty(); }
inline bool HasSubBuilds(const QORLib::Step& step) { return !step.SubBuilds.empty(); }

QORLib::BrickList GetBricksFromInBricks(const QORLib::Step& step);
QORLib::BrickList GetBricksFromSubbuilds(const QORLib::Step& step);
QORLib::BrickList GetBricksFromMultibuilds(const QORLib::Step& step);
/// The three above, one after the other.
QORLib::BrickList GetBricks(const QORLib::Step& step);

/// Each part once.
PartList GetExplodedPartsList(const std::vector<std::shared_ptr<QORLib::Explode>>& explosions);
inline PartList GetExplodedPartsList(const QORLib::Step& step) { return GetExplodedPartsList(step.View.Explosions); }
/// How many steps enclose this one.
int GetDepth(const QORLib::Step& step);

}  // namespace StepExtensions

/// A null sub-build has no steps.
namespace SubBuildExtensions {

QORLib::BrickList GetBricks(const SubBuildPtr& subBuild);
/// Nested steps come before the step that holds them.
std::vector<std::shared_ptr<QORLib::Step>> GetSubBuildSteps(const SubBuildPtr& subBuild);
std::shared_ptr<QORLib::Brick> GetBrickById(const SubBuildPtr& subBuild, std::string_view designId);
PartList GetParts(const SubBuildPtr& subBuild);

void AddVariants(std::vector<QORLib::Identifier>& list, const QORLib::Explode& explode);
/// Also those of the step that holds the sub-build.
std::vector<QORLib::Identifier> GetVariantsInSteps(const SubBuildPtr& subBuild);

/// Both look among the sub-builds of the first step, which must exist. The index is -1 when none has the name.
SubBuildPtr GetTopLevelSubBuild(const QORLib::SubBuild& subBuild, std::string_view name);
int GetPathIndex(const QORLib::SubBuild& subBuild, std::string_view name);

/// Depth first, starting with the sub-build itself. "root" matches one that has no id or name.
SubBuildPtr GetSubBuildById(const SubBuildPtr& subBuild, std::string_view id);
SubBuildPtr GetSubBuildByName(const SubBuildPtr& subBuild, std::string_view name);
/// Appends the nested ones, depth first.
void GetAllSubBuilds(const QORLib::SubBuild& subBuild, std::vector<SubBuildPtr>& list);

}  // namespace SubBuildExtensions

/// These take in the nested explosions.
namespace ExplodeExtension {

void GetExplodedParts(const QORLib::Explode& explode, std::vector<std::shared_ptr<QORLib::ExplodedPart>>& list);
bool HasArrows(const QORLib::Explode& explode);
bool HasVariants(const QORLib::Explode& explode);

}  // namespace ExplodeExtension

namespace ExplodedPartExtension {
inline const std::optional<QORLib::Identifier>& GetVariant(const QORLib::ExplodedPart& part) { return part.Variant; }
}  // namespace ExplodedPartExtension

}  // namespace PLIX::ZoruvARO
