/*
 * Turns written poses and timed keys into clips, with one solved `RigPose` for each frame. Until
 * the last step a frame is a map of channels: turns in degrees under a control's name, and shifts
 * under names ending in `.at`. `Compose` runs the steps in order: `SampleKeys` blends the keys and
 * adds swings and layers, `AddFollowThrough` makes some controls lag, `SwapSides` mirrors on
 * request, and `Solve` turns channels into bones and plants the feet. Poses have to be added
 * before the clips that name them. The free functions at the end tell which nodes a pose moves and
 * build the matrices for skinning.
 */
#include "content/tool/library/clip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

using Easing = float (*)(float);

// Each curve runs from 0 at t = 0 to 1 at t = 1, so keys are met whichever is chosen. Between them
// `back` overshoots, reaching about 1.13 at t = 0.8, while `snap` has covered 0.81 of the way at t
// = 0.5.
const std::map<std::string, Easing> Easings{
    {"smooth", [](float t) { return t * t * (3 - 2 * t); }},
    {"linear", [](float t) { return t; }},
    {"in", [](float t) { return t * t; }},
    {"out", [](float t) { return t * (2 - t); }},
    {"snap", [](float t) { return 1 - std::pow(1 - t, 4.0f) * (1 + 4 * t); }},
    {"back", [](float t) { return t * t * (3 - 2 * t) + 9 * std::pow(t, 4.0f) * (1 - t) * (1 - t) * 1.6f; }},
};

float TimeOf(std::size_t frame) { return float(frame) / Clip::FramesPerSecond; }

/// Channels on the right are written as if they were on the left.
Vector3 Reflected(const std::string& channel, const Vector3& value) {
    // Shifts and Euler angles need different reflections, and the name is all that tells them
    // apart.
    return channel.ends_with(".at") ? Mirrored(value) : MirroredEuler(value);
}

Choreographer::Channels SwapSides(const Choreographer::Channels& channels) {
    Choreographer::Channels swapped;
    for (auto [channel, value] : channels) {
        auto twin = channel;
        // The letter before the dot, or the last one when there is no dot: the L of `footL.at` and
        // of `footL`.
        char& side = twin[std::min(twin.find('.'), twin.size()) - 1];
        if (side == 'L' || side == 'R') {
            // A sided value moves across unchanged, because the right side is already written as
            // if it were the left. Only channels in the middle have to be reflected.
            side = side == 'L' ? 'R' : 'L';
        } else {
            value = Reflected(channel, value);
        }
        swapped[twin] = value;
    }
    return swapped;
}

struct Leg {
    int thigh = 0, shin = 0, foot = 0;
};

// Walks up from the foot: its parent is the shin, and the shin's parent the thigh. The figure must
// be built that way.
Leg LegOf(const Figure& figure, const std::string& control) {
    const int foot = figure.controls.at(control).bones.front(), shin = figure.nodes[foot].parent;
    return {figure.nodes[shin].parent, shin, foot};
}

int BoneOf(const Figure& figure, const std::string& control) { return figure.controls.at(control).bones.front(); }

}  // namespace

// `_zero` gets every valid channel at 0. It serves as the list of names that `ReadChannels`
// accepts and, through the stance, makes sure that sampled frames have all channels, which the
// calls of `at` rely on.
Choreographer::Choreographer(const Figure& figure, const Scope& scope) : _figure(figure), _scope(scope) {
    for (const auto& [name, control] : figure.controls) {
        if (name != "shadow") _zero[name];
    }
    for (const char* shift : {"root.at", "hip.at", "footL.at", "footR.at"}) _zero[shift];
    _poses["stance"] = _zero;
}

void Choreographer::AddPose(Arguments& arguments) {
    const auto name = arguments.Next("a name");
    // The stance exists from the start, so it alone may be written again; what is not mentioned
    // keeps its value. Other poses hold only the channels they name.
    if (name != "stance" && _poses.contains(name)) arguments.statement.Fail("the pose '{}' exists already", name);
    ReadChannels(arguments, _poses[name]);
}

// Applies the named poses in order and then the single channels, so the latter win. It uses up all
// words and options, so callers must read their own ones first.
void Choreographer::ReadChannels(Arguments& arguments, Channels& pose) const {
    while (arguments.HasNext()) {
        const auto name = arguments.Next("a pose");
        // Keeps the whole turns when going back to the stance: from a root at 370, round(370 /
        // 360) * 360 = 360 is added, so the body turns back by 10 degrees instead of 370.
        const Vector3 spun = pose.contains("root") ? glm::round(pose["root"] / 360.0f) * 360.0f : Vector3();
        for (const auto& [channel, value] : Lookup(_poses, name, "pose", arguments.statement)) pose[channel] = value;
        if (name == "stance") pose["root"] += spun;
    }
    for (const auto& [name, text] : arguments.Options()) {
        const Vector3 value = ToVector(arguments.Evaluate(text, 3));
        const auto dot = std::min(name.find('.'), name.size());
        // Puts the side before the dot, so `foot.at` becomes `footL.at`. A name without a side
        // sets both sides, which gives a symmetrical pose because the right is written like the
        // left.
        const auto side = [&](const char* letter) { return std::string(name).insert(dot, letter); };
        if (_zero.contains(side("L"))) {
            pose[side("L")] = pose[side("R")] = value;
        } else {
            Lookup(_zero, name, "channel", arguments.statement);
            pose[name] = value;
        }
    }
}

Choreographer::Samples Choreographer::SampleKeys(const std::vector<Statement>& keys, const Channels& rest,
                                                 int frameCount) const {
    const float length = TimeOf(frameCount - 1);
    Samples samples;
    Channels from = rest;
    float start = 0;
    // Appends the frames from the last one made up to `end`; `samples.size()` is the index of the
    // next frame. For a move from 0.5 to 1 second, the frame at 0.75 has t = ease(0.5).
    const auto moveTo = [&](const Channels& to, float end, Easing ease) {
        while (std::ssize(samples) < frameCount && TimeOf(samples.size()) <= end) {
            const float t = ease(InverseLerp(start, end, TimeOf(samples.size())));
            // `t` is worked out before this line because `emplace_back` changes the size. The new
            // frame starts as a copy of `from` and is blended in place.
            for (auto& [channel, value] : samples.emplace_back(from)) value = glm::mix(value, to.at(channel), t);
        }
        from = to;
        start = end;
    };

    for (const auto& key : keys) {
        // Both add to finished frames, so they wait for the second pass.
        if (key.verb == "layer" || key.verb == "swing") continue;
        Arguments arguments(key, _scope);
        // The verb of a key is its time, and may be an expression.
        const float time = arguments.Evaluate(key.verb, 1)[0];
        // Times must strictly rise, or the blend would have no duration. In a clip of 1 second the
        // last key may be at 0.91.
        if (time <= start || time > length - 0.09f) {
            key.Fail("keys must follow each other, and leave a tenth of a second for the return to the stance");
        }
        // Has to come before `ReadChannels`, which would take `ease` for a channel.
        const auto ease = Lookup(Easings, arguments.Option("ease").value_or("smooth"), "easing", key);
        // Starting from the previous key, channels that are not mentioned hold their value.
        Channels to = from;
        ReadChannels(arguments, to);
        moveTo(to, time, ease);
    }
    Channels last = rest;
    // Ends at the nearest whole turn instead of unwinding: after a spin to 720 the root ends at
    // its rest value plus 720, which looks the same.
    last["root"] += glm::round(from["root"] / 360.0f) * 360.0f;
    moveTo(last, length, Easings.at("smooth"));

    for (const auto& key : keys) {
        if (key.verb == "swing") AddSwing(key, samples);
        if (key.verb != "layer") continue;
        // A layer is sampled like a clip of the same length, but from 0, so its values are
        // offsets. Through the recursion it may have swings and layers of its own.
        const auto layer = SampleKeys(key.block, _zero, frameCount);
        for (int frame = 0; frame < frameCount; ++frame) {
            for (auto& [channel, value] : samples[frame]) value += layer[frame].at(channel);
        }
    }
    return samples;
}

void Choreographer::AddSwing(const Statement& swing, Samples& samples) const {
    Arguments arguments(swing, _scope);
    // Flags first, then the positional numbers and `phase`, since `ReadChannels` takes the rest as
    // poses and channels.
    const bool bounce = arguments.Flag("bounce"), half = arguments.Flag("half");
    const float start = arguments.NextNumber("a start time"), end = arguments.NextNumber("an end time");
    const float cycles = arguments.NextNumber("a number of cycles"), phase = arguments.Number("phase", 0);
    // The small allowance is for clips whose length was rounded to whole frames.
    if (start < 0 || end <= start || end > TimeOf(samples.size() - 1) + 0.02f)
        swing.Fail("a swing must lie within its clip");
    Channels amplitudes;
    ReadChannels(arguments, amplitudes);

    // Fades in and out over a quarter of the swing, but at most 0.25 seconds: a swing of 0.4
    // seconds fades for 0.1 at each end.
    const float fade = std::min(0.25f, (end - start) / 4);
    // Leaves out the last frame, so the clip still ends exactly in its final pose.
    for (std::size_t frame = 0; frame + 1 < samples.size(); ++frame) {
        const float time = TimeOf(frame), turns = cycles * InverseLerp(start, end, time) + phase;
        // A bounce has one hump per cycle and never goes below 0; otherwise a cycle is a full wave
        // to both sides. `phase` counts in cycles.
        float wave = bounce ? std::abs(std::sin(Pi * turns)) : std::sin(2 * Pi * turns);
        if (half) wave = std::pow(std::max(wave, 0.0f), 2.0f);
        // Outside the swing the smaller distance is negative and `smoothstep` gives 0, so those
        // frames stay as they are.
        wave *= glm::smoothstep(0.0f, fade, std::min(time - start, end - time));
        for (const auto& [channel, amplitude] : amplitudes) samples[frame][channel] += amplitude * wave;
    }
}

// Lets controls with a lag trail their written motion like a damped spring. It runs after swings
// and layers, so these are followed too.
void Choreographer::AddFollowThrough(Samples& samples) const {
    constexpr float Damping = 0.5f, SettleTime = 0.25f;
    constexpr int Substeps = 16;
    constexpr float Step = 1.0f / Clip::FramesPerSecond / Substeps;
    for (const auto& [name, control] : _figure.controls) {
        if (control.lag <= 0) continue;
        // Chosen so that a target moving at a steady speed is trailed by `lag` seconds of its
        // motion. The lower limit keeps the spring from getting too stiff for the step size.
        const float frequency = 2 * Damping / std::max(control.lag, 0.01f);
        Vector3 previous = samples.front().at(name), value = previous, speed;
        for (std::size_t frame = 1; frame < samples.size(); ++frame) {
            const Vector3 target = samples[frame][name];
            for (int step = 1; step <= Substeps; ++step) {
                // The target glides from frame to frame over the substeps, so the spring does not
                // feel a jump at each frame.
                const Vector3 pull = glm::mix(previous, target, float(step) / Substeps) - value;
                speed += (pull * frequency - speed * (2 * Damping)) * (frequency * Step);
                value += speed * Step;
            }
            // The written value, not the lagging one stored below; otherwise the lag would feed on
            // itself.
            previous = target;
            // Falls to 0 over the last quarter of a second, so the last frame is exactly as
            // written.
            const float freedom = glm::smoothstep(0.0f, SettleTime, TimeOf(samples.size() - 1 - frame));
            samples[frame][name] = glm::mix(target, value, freedom);
        }
    }
}

Clip Choreographer::Compose(std::string name, float length, const std::vector<Statement>& keys, bool mirror) const {
    // One frame more than the intervals, so that both ends are included: 2 seconds at a rate of 30
    // would give 61 frames.
    auto samples = SampleKeys(keys, _poses.at("stance"), 1 + int(std::round(length * Clip::FramesPerSecond)));
    AddFollowThrough(samples);
    Clip clip{std::move(name)};
    for (const auto& channels : samples) clip.frames.push_back(Solve(mirror ? SwapSides(channels) : channels));
    return clip;
}

RigPose Choreographer::Solve(const Channels& channels) const {
    RigPose pose;
    for (const auto& node : _figure.nodes) {
        // Figure positions are absolute, while a pose wants them relative to the parent.
        pose.push_back({node.parent < 0 ? Vector3() : node.position - _figure.nodes[node.parent].position});
    }
    for (const auto& [name, control] : _figure.controls) {
        if (name == "shadow") continue;
        const Vector3 turn = name.ends_with('R') ? MirroredEuler(channels.at(name)) : channels.at(name);
        // Shares the turn evenly along a chain: 30 degrees over three bones is 10 for each.
        for (const int bone : control.bones) pose[bone].rotation = FromEuler(turn / float(control.bones.size()));
    }
    auto &root = pose[BoneOf(_figure, "root")], &hip = pose[BoneOf(_figure, "hip")];
    root.position += channels.at("root.at");
    hip.position += channels.at("hip.at");
    // Comes after the rotations and shifts above, which it reads, and before the shadow, because
    // it may lower the hip.
    PlantFeet(channels, pose);
    // Keeps the shadow on the ground, at height 0, below the hip.
    pose[BoneOf(_figure, "shadow")].position = (root.position + root.rotation * hip.position) * Vector3(1, 0, 1);
    return pose;
}

/// Feet are placed against the root, not the hip: the knees bend to reach them, and the hip sinks when they cannot.
void Choreographer::PlantFeet(const Channels& channels, RigPose& pose) const {
    const auto rest = [&](int node) { return _figure.nodes[node].position; };
    auto& hip = pose[BoneOf(_figure, "hip")];
    // Looks at `hip` anew on each call, so it follows when the hip sinks.
    const auto hipJoint = [&](const Leg& leg) { return hip.position + hip.rotation * pose[leg.thigh].position; };

    // Both feet are placed before either leg is bent, since the second foot may lower the hip once
    // more.
    std::map<std::string, Vector3> ankles;
    for (const std::string control : {"footL", "footR"}) {
        const Leg leg = LegOf(_figure, control);
        const Vector3 written = channels.at(control + ".at"), shift = control == "footR" ? Mirrored(written) : written;
        // The height of a point of the sole relative to the ankle, with the foot turned as
        // written.
        const auto heightOf = [&](float z) { return (pose[leg.foot].rotation * Vector3(0, -rest(leg.foot).y, z)).y; };
        Vector3& ankle = ankles[control] = rest(leg.foot) + shift;
        // Raises the ankle until neither end of the sole is below 0. A level foot whose ankle
        // rests at 0.1 keeps it at 0.1 or higher.
        ankle.y = std::max(ankle.y, -std::min(heightOf(-_figure.sole.x), heightOf(_figure.sole.y)));

        const Vector3 gap = hipJoint(leg) - ankle;
        const float length = glm::distance(rest(leg.thigh), rest(leg.foot));
        // How far down the leg reaches at this sideways distance: with a length of 1 and 0.6
        // sideways it is 0.8, so a foot 0.9 below the joint sinks the hip by 0.1. The factor below
        // lets that fade for a lifted foot, until at a shift of 0.2 it no longer pulls.
        const float reachable = std::sqrt(std::max(length * length - gap.x * gap.x - gap.z * gap.z, 0.0f));
        hip.position.y -= std::max(gap.y - reachable, 0.0f) * (1 - glm::smoothstep(0.0f, 0.2f, shift.y));
    }

    for (const auto& [control, ankle] : ankles) {
        const Leg leg = LegOf(_figure, control);
        const float upper = glm::length(pose[leg.shin].position), lower = glm::length(pose[leg.foot].position);
        // The lower limit avoids a division by 0. The upper one is the straight leg, which then
        // just points at a foot out of reach.
        const float distance = std::clamp(glm::distance(hipJoint(leg), ankle), 0.01f, upper + lower);
        const auto angleOpposite = [&](float far, float near) {
            // The law of cosines. With both bones 0.5 long and a distance of 0.5 the cosine is
            // 0.5, so both angles are 60 degrees and the knee bends by their sum, 120. The clamp
            // catches rounding beyond 1.
            const float cosine = (near * near + distance * distance - far * far) / (2 * near * distance);
            return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * RadToDeg;
        };
        const float atHip = angleOpposite(lower, upper), atAnkle = angleOpposite(upper, lower);
        const float toesOut = channels.at(control).y * (control == "footR" ? -1.0f : 1.0f);

        // Read from the right: the thigh is tilted by the angle at the hip and turned with the
        // toes, so that the knee points along the foot, and then swung from straight down to the
        // line to the ankle. The result is relative to the root.
        const Quaternion thigh = FromToRotation(-Axis::Up, ankle - hipJoint(leg)) * FromEuler({-atHip, toesOut, 0});
        pose[leg.thigh].rotation = Inverse(hip.rotation) * thigh;
        pose[leg.shin].rotation = FromEuler({atHip + atAnkle, 0, 0});
        // Until here the foot's rotation was relative to the root. Taking out the thigh and shin
        // keeps the foot as written however the leg bends, so the shin must be set first.
        pose[leg.foot].rotation = Inverse(thigh * pose[leg.shin].rotation) * pose[leg.foot].rotation;
    }
}

// The nodes whose rotation `Solve` sets, with the thighs and shins that `PlantFeet` turns without
// a control. Keep it in step with them.
std::vector<int> TurnedNodes(const Figure& figure) {
    std::vector<int> nodes;
    for (const auto& [name, control] : figure.controls) {
        if (name != "shadow") nodes.insert(nodes.end(), control.bones.begin(), control.bones.end());
    }
    for (const auto& leg : {LegOf(figure, "footL"), LegOf(figure, "footR")})
        nodes.insert(nodes.end(), {leg.thigh, leg.shin});
    return nodes;
}

// The nodes whose position `Solve` changes; the others keep their distance to the parent.
std::vector<int> ShiftedNodes(const Figure& figure) {
    return {BoneOf(figure, "root"), BoneOf(figure, "hip"), BoneOf(figure, "shadow")};
}

std::vector<Matrix4> SkinningMatrices(const Figure& figure, const RigPose& pose) {
    std::vector<Matrix4> matrices;
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const int parent = figure.nodes[i].parent;
        // Parents must come before their children in the figure, as the parent's matrix is read
        // here.
        matrices.push_back((parent < 0 ? Matrix4() : matrices[parent]) * Trs(pose[i].position, pose[i].rotation));
    }
    // A loop of its own, because the children above need their parent's matrix without this shift.
    // It takes a vertex from the figure's rest position into the space of the node, so the unposed
    // figure gives identity matrices.
    for (std::size_t i = 0; i < pose.size(); ++i) matrices[i] *= Translation(-figure.nodes[i].position);
    return matrices;
}

}  // namespace Content
