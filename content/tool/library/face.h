#pragma once

#include "content/tool/library/artwork.h"

namespace Content {

struct Expression {
    std::string name;
    float chancePerSecond = 0;
    float hold = 0;  ///< Seconds on the last frame, before the frames play backwards.
    float framesPerSecond = 0;
    std::vector<std::string> frames;  ///< SVG markup.
};

/// The expressions that suit one pose of a share picture, each with its place in its frames from 0 to 1.
struct SharePose {
    std::string pose;
    std::vector<std::pair<std::string, float>> expressions;
};

struct Face {
    int image = 0;
    std::string neutral;  ///< SVG markup.
    std::vector<Expression> expressions;
    std::vector<SharePose> sharePoses;  ///< From the face's mood; empty for `mood=none`.
};

/// Puts faces together from eyes, brows, a mouth and whatever lies under and over them.
struct FaceComposer {
    const Artwork& artwork;
    const Palette& palette;
    const Scope& scope;
    std::map<std::string, const Statement*> faces;
    std::map<std::string, const Statement*> sharedExpressions;
    std::map<std::string, const Statement*> moods;

    Face Compose(const Statement& face) const;
};

}  // namespace Content
