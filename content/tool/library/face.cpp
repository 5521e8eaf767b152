/*
 * Turns a face statement into SVG markup for its resting look, its animated expressions and the
 * picks of its mood. Inherit first gathers the options along the chain of `like`, and Compose
 * passes them to Draw once for the neutral face and again for the frames, with a frame's own
 * changes laid on top. Options stay unresolved until Draw, so a frame that changes a `$name`
 * changes whatever refers to it. The mood is read last because it is checked against the finished
 * expressions.
 */
#include "content/tool/library/face.h"

#include <algorithm>

#include "content/tool/library/part.h"

namespace Content {

namespace {

constexpr int FaceIdBlock = 91;

/// The poses of a share picture, as the builder names them.
constexpr std::string_view SharePoses[] = {"Idle", "IdleNoHandAcc", "Wave", "LeftHandAcc", "RightHandAcc"};

/// The options of a face or of one frame. A value of `$name` stands for the face's option of that name.
using Settings = std::map<std::string, std::string>;

// The statements are borrowed from the composer's maps and the face, so those must outlive the
// recipe.
struct Recipe {
    Settings settings;
    std::map<std::string, const Statement*> expressions;
};

// Goes up to the ancestor before it writes this face's own options, so the nearest face wins: with
// gap=19 in the base and gap=21 here, the recipe ends with 21.
void Inherit(const FaceComposer& composer, const Statement& face, Recipe& recipe, std::size_t depth) {
    Arguments arguments(face, composer.scope);
    // With 3 known faces an honest chain ends by depth 3 at the latest, even if it starts at a
    // face outside the map, so depth 4 proves a loop.
    if (depth > composer.faces.size()) face.Fail("the face is like itself");
    arguments.Next("a name");
    // Taken and dropped to keep it out of the inherited settings; Compose reads the id from the
    // face's own statement.
    arguments.Option("id");
    if (const auto like = arguments.Option("like")) {
        Inherit(composer, *Lookup(composer.faces, *like, "face", face), recipe, depth + 1);
    }
    for (const auto& [name, value] : arguments.Options()) recipe.settings[name] = value;
    arguments.Finish();
    for (const auto& line : face.block) {
        if (line.verb != "expression") line.Fail("a face holds only expressions");
        // Replaces a shared or inherited expression of the same name, since the map keeps one
        // statement per name.
        recipe.expressions[Arguments(line, composer.scope).Next("a name")] = &line;
    }
}

// Writes the settings out as one statement and reads it back with defaults. With eyes=$look and
// $look=round it reads eyes=round; the value found is not resolved a second time.
std::string Draw(const FaceComposer& composer, const Settings& settings, const Statement& source) {
    Statement merged{.verb = "face", .where = source.where};
    for (const auto& [name, value] : settings) {
        // `$` options are there to be referred to, and the mood is for Compose; neither is part of
        // the drawing.
        if (name.starts_with('$') || name == "mood") continue;
        merged.words.push_back(name + '=' +
                               (value.starts_with('$') ? Lookup(settings, value, "face option", source) : value));
    }
    Arguments arguments(merged, composer.scope);
    const auto layers = [&](std::string_view name, const std::string& fallback = {}) {
        const auto text = arguments.Option(name);
        return text ? composer.artwork.Layers(*text, composer.palette, arguments) : fallback;
    };
    // SVG applies the transforms from right to left: turn, scale, then shift. With a scale of -1
    // in x the turn is mirrored too, so one tilt leans both brows symmetrically.
    const auto place = [](const std::string& markup, Vector2 at, Vector2 scale, float turn = 0) {
        return fmt::format("<g transform='translate({} {}) scale({} {}) rotate({})'>{}</g>", at.x, at.y, scale.x,
                           scale.y, turn, markup);
    };

    const float gap = arguments.Number("gap", 19), eyeY = arguments.Number("eye-y", 46);
    const float eyeSize = arguments.Number("eye-size", 1), lid = arguments.Number("lid", 1);
    // SVG's y grows downwards, so lifting subtracts: by default 46 - 16 - 0 = 30.
    const float browY = eyeY - arguments.Number("brow-lift", 16) - arguments.Number("raise", 0);
    const float tilt = arguments.Number("tilt", 0), mouthSize = arguments.Number("mouth-size", 1);
    const auto eye = layers("eyes"), brow = layers("brows"), winkingEye = layers("wink");

    auto markup = layers("under");
    // With the default gap the eyes sit at x 31 and 69, and the side at 31 is mirrored.
    for (const float side : {-1.0f, 1.0f}) {
        // The right half of the picture alone can wink. The winking eye ignores `lid`, which would
        // squash it, and its brow sits 3 lower.
        const bool winks = side > 0 && !winkingEye.empty();
        markup += place(winks ? winkingEye : eye, {50 + side * gap, eyeY}, Vector2(side, winks ? 1 : lid) * eyeSize);
        markup += place(brow, {50 + side * gap, browY + (winks ? 3 : 0)}, {side, 1}, tilt);
    }
    // `open` changes the height alone: open=.5 with mouth-size=1.2 scales by 1.2 and .6.
    markup += place(layers("mouth"), {50, arguments.Number("mouth-y", 68)},
                    Vector2(1, arguments.Number("open", 1)) * mouthSize);
    markup += layers("over");
    arguments.Finish();
    return markup;
}

/// `mood NAME POSE=expression:place,... ...`: for each pose of a share picture, the expressions that may show.
std::vector<SharePose> ReadMood(const Statement& mood, const Scope& scope, const std::vector<Expression>& expressions) {
    Arguments arguments(mood, scope);
    arguments.Next("a name");
    std::vector<SharePose> poses;
    // Rows come out in the order of SharePoses, whatever the order in the statement, and poses
    // without an option are left out.
    for (const std::string_view pose : SharePoses) {
        const auto text = arguments.Option(pose);
        if (!text) continue;
        SharePose& row = poses.emplace_back(SharePose{std::string(pose), {}});
        for (const std::string& choice : Split(*text, ',')) {
            const auto parts = Split(choice, ':');
            if (parts.size() != 2) mood.Fail("'{}' is not an expression and a place in it, such as smile:.5", choice);
            if (std::ranges::find(expressions, parts[0], &Expression::name) == expressions.end())
                mood.Fail("the face has no expression '{}'", parts[0]);
            const float place = arguments.Evaluate(parts[1], 1)[0];
            if (place < 0 || place > 1) mood.Fail("the place in '{}' is not between 0 and 1", choice);
            row.expressions.emplace_back(parts[0], place);
        }
    }
    arguments.Finish();
    return poses;
}

}  // namespace

Face FaceComposer::Compose(const Statement& statement) const {
    Recipe recipe{.expressions = sharedExpressions};
    Inherit(*this, statement, recipe, 0);

    Arguments header(statement, scope);
    Face face{header.Count("id", IdInBlock(FaceIdBlock, header.Next("a name")), 7001, 9999),
              Draw(*this, recipe.settings, statement)};
    for (const auto& [name, source] : recipe.expressions) {
        Arguments arguments(*source, scope);
        Expression expression{arguments.Next("a name"), arguments.Number("chance", 0.02f),
                              arguments.Number("hold", 0.8f), float(arguments.Count("fps", 16, 1, 60))};
        arguments.Finish();
        if (source->block.empty()) source->Fail("an expression needs frames");
        for (const auto& frame : source->block) {
            if (frame.verb != "frame") frame.Fail("an expression holds only frames");
            // A fresh copy for each frame, so changes do not carry over into the next one.
            auto settings = recipe.settings;
            Arguments changes(frame, scope);
            for (const auto& [option, value] : changes.Options()) settings[option] = value;
            changes.Finish();
            expression.frames.push_back(Draw(*this, settings, {.where = statement.where + " with " + frame.where}));
        }
        face.expressions.push_back(std::move(expression));
    }
    // `none` lets a face drop the mood that it inherits.
    if (const auto mood = recipe.settings.find("mood"); mood != recipe.settings.end() && mood->second != "none") {
        face.sharePoses = ReadMood(*Lookup(moods, mood->second, "mood", statement), scope, face.expressions);
    }
    return face;
}

}  // namespace Content
