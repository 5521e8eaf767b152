#pragma once

#include "content/tool/library/figure.h"

namespace Content {

/// The local pose of every node of a rig.
using RigPose = std::vector<Pose>;

struct Clip {
    static constexpr int FramesPerSecond = 30;

    std::string name;
    std::vector<RigPose> frames;

    float Length() const { return float(frames.size() - 1) / FramesPerSecond; }
};

/// Turns the `pose` and `clip` statements of one figure into sampled clips.
class Choreographer {
public:
    /// Control turns in degrees by the control's name, and shifts by the name with ".at".
    using Channels = std::map<std::string, Vector3>;

    Choreographer(const Figure& figure, const Scope& scope);

    /// `pose <name> <pose or channel>...`. Every clip starts and ends in the one called `stance`.
    void AddPose(Arguments& arguments);
    RigPose Stance() const { return Solve(_poses.at("stance")); }
    /// `mirror` swaps left and right.
    Clip Compose(std::string name, float length, const std::vector<Statement>& keys, bool mirror) const;

private:
    using Samples = std::vector<Channels>;

    void ReadChannels(Arguments& arguments, Channels& pose) const;
    Samples SampleKeys(const std::vector<Statement>& keys, const Channels& rest, int frameCount) const;
    void AddSwing(const Statement& swing, Samples& samples) const;
    void AddFollowThrough(Samples& samples) const;
    RigPose Solve(const Channels& channels) const;
    void PlantFeet(const Channels& channels, RigPose& pose) const;

    const Figure& _figure;
    const Scope& _scope;
    Channels _zero;
    std::map<std::string, Channels> _poses;
};

/// The nodes that clips turn, and those that they shift.
std::vector<int> TurnedNodes(const Figure& figure);
std::vector<int> ShiftedNodes(const Figure& figure);

/// For each node, the matrix that takes a point of the resting figure to where that node carries it.
std::vector<Matrix4> SkinningMatrices(const Figure& figure, const RigPose& pose);

}  // namespace Content
