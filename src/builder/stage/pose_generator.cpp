/*
 * Chooses a random pose that suits what the avatar holds, stops its animator at that pose's
 * moment, and then puts a matching expression frame on its face. The pose is stored in
 * `targetPose` first, because the choice of expression reads it from there. Puppets find their
 * expressions in a fixed table, and Bricklings in the recipe that belongs to the face. When a face
 * has expressions but none can be matched, the reason is logged and the neutral frame is shown.
 */
#include "builder/stage/pose_generator.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include <pugixml.hpp>

#include "avatar/catalogue/face_item_draft.h"
#include "avatar/figure/avatar.h"
#include "builder/log_categories.h"
#include "engine/animation/animator.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "frame/utils/numbers.h"

namespace PLIX::AB {

using AvatarPose = AvatarPoseGenerator::AvatarPose;
using enum AvatarPose;
using ZavureZezorodLogCategories::POSE_GENERATION;

namespace {

/// A clip or an expression, and a place in it from 0 to 1.
struct Moment {
    std::string name;
    float fraction = 0;
};

/// One entry for each pose but None, in the order of the enumeration.
template <class T>
using ByPose = std::array<T, 5>;
using Expressions = ByPose<std::vector<Moment>>;

// None is 0 in the enumeration and has no entry, so every other pose sits one place lower: Wave is
// 3 and reads index 2.
template <class T>
const T* EntryFor(const ByPose<T>& table, AvatarPose pose) {
    return pose == None ? nullptr : &table[int(pose) - 1];
}

// The place in a row decides the pose, not the clip's name: a Puppet in LeftHandAcc plays "Wave"
// stopped at 0.34, while its Wave pose stops the same clip at 0.59.
const std::map<AvatarType, ByPose<Moment>> PoseParams{
    {AvatarType::Puppet,
     {{{"Idle", 0.5f}, {"TipToeRocking", 0.7f}, {"Wave", 0.59f}, {"Wave", 0.34f}, {"HandRightReaction", 0.37f}}}},
    {AvatarType::Brickling,
     {{{"Idle", 0.5f},
       {"IdleHandsOnSides", 0.16f},
       {"Wave", 0.34f},
       {"LeftHandReaction", 0.18f},
       {"RightHandReactive", 0.55f}}}},
};

/// Every Puppet takes its expressions from its figure, by one of two keys.
const std::map<std::string, Expressions> PuppetExpressions = [] {
    const auto puppet = [](std::string_view surprisedOnTheLeft) {
        return Expressions{{{{"laugh", 0}, {"smile", 0.9f}},
                            {{"laugh", 1}, {"smile", 1}},
                            {{"wink", 1}, {"smile", 0.9f}},
                            {{std::string(surprisedOnTheLeft), 1}, {"laugh", 1}},
                            {{"suprised", 1}, {"laugh", 1}}}};
    };
    // The older expression bundles spell "surprised" without its first r.
    return std::map<std::string, Expressions>{{"Puppet", puppet("suprised")}, {"PuppetSylva", puppet("surprised")}};
}();

/// A Brickling's face brings its own row in the recipe of its expressions, one element for each pose that it has:
/// `<SharePose name="Wave"><Show expression="wink" at="0.56"/></SharePose>`. Nothing when it has none.
std::optional<Expressions> ExpressionsOfFace(const FaceItemDraft& face) {
    const auto asset = face.ExpressionAsset();
    pugi::xml_document recipe;
    // A missing asset, a missing recipe and text that does not parse all end the same way, and the
    // caller then logs that the face has no row.
    if (!asset || !asset->ExpressionRecipe || !recipe.load_string(asset->ExpressionRecipe->c_str())) return {};
    Expressions row;
    bool found = false;
    for (const pugi::xml_node pose : recipe.child("ExpressionRecipe").children("SharePose")) {
        for (int index = 0; index < int(row.size()); ++index) {
            // Adding 1 skips None. A name that matches no pose is ignored, and a second element
            // with the same name adds to the same list.
            if (EnumName(AvatarPose(index + 1)) != pose.attribute("name").value()) continue;
            for (const pugi::xml_node show : pose.children("Show"))
                row[index].push_back({show.attribute("expression").value(),
                                      Utils::TryParseFloat(show.attribute("at").value()).value_or(0)});
            // Set even when the element has no `Show` children. The caller then reports a missing
            // pose and not a missing ID.
            found = true;
        }
    }
    return found ? std::optional(row) : std::nullopt;
}

// Gives at least two different poses in every case, which the redraw loop in
// CreateRandomAvatarPose needs in order to end. Empty hands give Idle, IdleNoHandAcc and Wave; a
// left accessory alone gives Idle, LeftHandAcc and Wave; a right one alone gives Idle and
// RightHandAcc, since that hand can't wave.
std::vector<AvatarPose> PosesThatSuit(const Avatar& avatar) {
    std::vector poses{Idle};
    for (const auto& item : avatar.GetItemsForItemType(ItemType::HandAccessory)) {
        poses.push_back(item->BaseConnection->ID() == 0 ? RightHandAcc : LeftHandAcc);
    }
    if (poses.size() == 1) poses.push_back(IdleNoHandAcc);
    if (!Utils::Has(poses, RightHandAcc)) poses.push_back(Wave);
    return poses;
}

// Null both when there is no head and when the head's draft is of another type.
std::shared_ptr<FaceItemDraft> FaceOf(const Avatar& avatar) {
    const auto head = avatar.GetFirstItemForItemType(ItemType::Head, 0);
    return head ? std::dynamic_pointer_cast<FaceItemDraft>(head->Draft) : nullptr;
}

// For a Brickling the key serves only the log messages, as its row comes from the face itself; for
// other figures it selects the row in PuppetExpressions.
std::string FaceKey(AvatarType figureType, const FaceItemDraft& face) {
    if (figureType == AvatarType::Brickling) return face.DecorationID().value_or("");
    return face.Theme == "sylva" ? "PuppetSylva" : "Puppet";
}

}  // namespace

void AvatarPoseGenerator::CreateRandomAvatarPose(Avatar& avatar) {
    const std::vector<AvatarPose> candidates = PosesThatSuit(avatar);
    // Only the last avatar and pose are remembered together, so a pose given to another avatar in
    // between allows the earlier one again.
    do {
        targetPose = Utils::RandomFromList(candidates);
    } while (_savePrevPose == std::pair(Ref(&avatar), targetPose));
    _savePrevPose = {avatar, targetPose};

    if (const auto poses = PoseParams.find(avatar.FigureType()); poses != PoseParams.end()) {
        // The candidates never include None, so EntryFor can't return null here.
        const Moment& moment = *EntryFor(poses->second, targetPose);
        animName = moment.name;
        animTime = moment.fraction;
        const auto animator = avatar.GetTransform().Parent()->Owner().GetComponent<Animator>();
        animator->Play(animName, animTime);
        // Play starts the clip at the chosen fraction, and speed 0 then holds it on that moment.
        animator->speed = 0;
    } else {
        PLIXLogger::LogWarning(POSE_GENERATION, "Couldn't get pose map for figure type -> {0}",
                               EnumName(avatar.FigureType()));
    }
    // Must follow the choice of pose, and also runs for a figure type that has no pose map.
    SelectRandomExpression(avatar);
}

void AvatarPoseGenerator::SelectRandomExpression(Avatar& avatar) {
    const auto face = FaceOf(avatar);
    const ExpressionFrames expressions = face ? face->GetExpressionMap() : ExpressionFrames();
    if (expressions.IsEmpty()) return;

    // Set before the lookups, so each branch that only logs a warning still leaves a frame to show
    // at the end.
    std::shared_ptr<Texture> frame = expressions.Neutral();
    const std::string key = FaceKey(avatar.FigureType(), *face);
    std::optional<Expressions> row;
    if (avatar.FigureType() == AvatarType::Brickling) {
        row = ExpressionsOfFace(*face);
    } else if (const auto puppet = PuppetExpressions.find(key); puppet != PuppetExpressions.end()) {
        row = puppet->second;
    }
    if (!row) {
        PLIXLogger::LogWarning(POSE_GENERATION, "Couldn't find deco ID '{0}' in pose expression map", key);
    } else if (const auto* choices = EntryFor(*row, targetPose); !choices || choices->empty()) {
        PLIXLogger::LogWarning(POSE_GENERATION, "Couldn't find target pose '{0}' in pose expression map for ID '{1}'",
                               EnumName(targetPose), key);
    } else {
        const Moment choice = Utils::RandomFromList(*choices);
        targetExpression = choice.name;
        if (const auto frames = expressions.Of(choice.name); frames.empty()) {
            PLIXLogger::LogWarning(
                POSE_GENERATION,
                "Couldn't find target expression '{0}' in facial expression animation map for ID '{1}'",
                targetExpression, key);
        } else {
            // The fraction is scaled by the number of frames, rounded and capped at the last
            // index. With 10 frames, 0.56 gives 5.6 and so frame 6, while 1 gives 10, which is
            // capped to 9.
            frameNr = std::min(int(std::lrint(choice.fraction * float(frames.size()))), int(frames.size()) - 1);
            frame = frames[frameNr];
        }
    }
    avatar.SetFaceDecoration(frame);
}

// The pose plays no part in the lookup. Text that is not a number becomes -1 and fails the range
// check, as does an index past the last frame, so both give null.
std::shared_ptr<Texture> AvatarPoseGenerator::FindPredefinedFaceTexture(const Avatar& avatar, std::string_view,
                                                                        std::string_view expression,
                                                                        std::string_view frame) {
    const auto face = FaceOf(avatar);
    const ExpressionFrames expressions = face ? face->GetExpressionMap() : ExpressionFrames();
    const auto frames = expressions.Of(expression);
    const int index = Utils::TryParseInt(frame).value_or(-1);
    return index >= 0 && index < std::ssize(frames) ? frames[index] : nullptr;
}

}  // namespace PLIX::AB
