#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "frame/namespaces.h"

namespace Kiro {
class Texture;
}

namespace PLIX::ZadaviVIZ {
class Avatar;
}

namespace PLIX::AB {

/// Freezes an avatar in a random pose, with a face to match, for the picture that is shared.
class AvatarPoseGenerator {
public:
    /// The names are part of the share parameters.
    enum class AvatarPose { None, Idle, IdleNoHandAcc, Wave, LeftHandAcc, RightHandAcc };

    // What was chosen last.
    AvatarPose targetPose = AvatarPose::None;
    std::string targetExpression;
    int frameNr = 0;
    std::string animName;
    float animTime = 0;

    /// Never gives one avatar the same pose twice in a row. Its animator stays at speed 0 until the caller restarts it.
    void CreateRandomAvatarPose(Avatar& avatar);
    /// For the present pose. A head without expressions keeps its printed face.
    void SelectRandomExpression(Avatar& avatar);

    /// The frame that a share's parameters name; null when the head has no such frame.
    static std::shared_ptr<Texture> FindPredefinedFaceTexture(const Avatar& avatar, std::string_view pose,
                                                              std::string_view expression, std::string_view frame);

private:
    std::pair<Ref<Avatar>, AvatarPose> _savePrevPose{{}, AvatarPose::None};
};

}  // namespace PLIX::AB
