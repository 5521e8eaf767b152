/*
 * Plays facial expressions by swapping the main texture of the face's material.
 * SetFacialExpression turns a recipe and its frames into texture sequences, OnFrame starts one by
 * chance, and AnimationRoutine steps through it. The _animating flag keeps a roll from starting a
 * second one meanwhile. Init has to run before SetFaceTex, which uses the renderer unchecked.
 */
#include "avatar/figure/face_deco_player.h"

#include <pugixml.hpp>

#include "assets/storage/asset_cache.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

using ZadaviVIZLogCategories::AVATAR_BUILDING;

namespace {

// Frames A, B, C around the neutral N give N A B C N, or N A B C B A N N with the way back. That
// way skips the last frame, so the frames must not be empty; ReadRecipe leaves out names without
// any.
ExpressionFrames::Frames MakeSequence(const std::shared_ptr<Texture>& neutral,
                                      std::span<const std::shared_ptr<Texture>> frames, bool andBack) {
    ExpressionFrames::Frames sequence{neutral};
    sequence.insert(sequence.end(), frames.begin(), frames.end());
    if (andBack) {
        sequence.insert(sequence.end(), frames.rbegin() + 1, frames.rend());
        sequence.push_back(neutral);
    }
    sequence.push_back(neutral);
    return sequence;
}

}  // namespace

void FaceDecoPlayer::Init() {
    _animChanceEntries.clear();
    _rend = Owner().GetComponent<Renderer>();
}

void FaceDecoPlayer::SetFacialExpression(const FaceItemDraft& faceDraft) {
    const auto asset = faceDraft.ExpressionAsset();
    if (!asset || !asset->ExpressionRecipe)
        return PLIXLogger::LogWarning(AVATAR_BUILDING, "Expression recipe not found");
    // Held by the sequences, so that a face keeps its frames only while it is worn.
    const ExpressionFrames frames = asset->AnimationFrames.Decoded();
    // Must be set before ReadRecipe, which puts it at both ends of each sequence.
    _baseTex2D = frames.Neutral();
    ReadRecipe(*asset->ExpressionRecipe, frames);
}

void FaceDecoPlayer::ReadRecipe(const std::string& recipe, const ExpressionFrames& frames) {
    _animationEntries.clear();
    _animChanceEntries.clear();
    pugi::xml_document document;
    document.load_buffer(recipe.data(), recipe.size());
    for (const pugi::xml_node expression : document.child("ExpressionRecipe").children("Expression")) {
        const std::string name = expression.attribute("name").value();
        if (name.empty() || frames.Of(name).empty()) continue;

        FaceAnimationEntry entry;
        const auto read = [&](const char* element, float& value) {
            // A missing or unreadable number keeps the entry's default.
            value = Utils::TryParseFloat(expression.child_value(element)).value_or(value);
        };
        read("ChancePerSec", entry.chancePerSec);
        read("WaitTimeOnMiddle", entry.waitTimeOnMiddle);
        read("WaitFrame", entry.waitFrame);
        read("TargetFPS", entry.targetFPS);
        // The routine divides by this rate.
        if (entry.targetFPS <= 0) entry.targetFPS = FaceAnimationEntry().targetFPS;
        entry.sampleReverse = Utils::ConvertStringToBool(expression.child_value("SampleReverse"));
        entry.sequence = MakeSequence(_baseTex2D, frames.Of(name), entry.sampleReverse);
        // A repeated name replaces the earlier animation but gets no second chance entry, so it is
        // not rolled twice.
        if (_animationEntries.insert_or_assign(name, std::move(entry)).second) _animChanceEntries.push_back({name});
    }
}

void FaceDecoPlayer::OnFrame() {
    const bool rolls = !_animChanceEntries.empty() && Time::Now() - _prevTime > TickLength;
    if (rolls) _prevTime = Time::Now();
    for (AnimChanceEntry& chance : _animChanceEntries) {
        const FaceAnimationEntry& animation = _animationEntries.at(chance.animName);
        // The longer an animation has waited, the likelier it starts: at 0.25 the draws 0, 1 and 2
        // succeed and 3 does not. The value grows between rolls too and is capped at 1.
        if (rolls && !_animating && chance.currentValue >= float(Random::Range(0, 10)) / 10) {
            Start(AnimationRoutine(animation));
            chance.currentValue = 0;
        }
        chance.currentValue = Clamp01(chance.currentValue + animation.chancePerSec * Time::Delta());
    }
}

// The entry is taken by value, so a routine under way keeps its frames when ReadRecipe clears the
// map.
Routine FaceDecoPlayer::AnimationRoutine(FaceAnimationEntry animation) {
    _animating = true;
    const float frameTime = 1 / animation.targetFPS;
    const std::size_t last = animation.sequence.size() - 1;
    // The hold is given as a fraction of the sequence. With 0.5 and the eight textures N A B C B A
    // N N this is 4, so the wait comes at index 3, while C is showing.
    const float afterHold = std::ceil(animation.waitFrame * float(last + 1));
    float accumulated = 0;
    for (std::size_t index = 0; index < last;) {
        if (animation.waitTimeOnMiddle > 0 && float(index + 1) == afterHold) {
            co_await Seconds{animation.waitTimeOnMiddle};
            accumulated = 0;
            ++index;
        } else if (accumulated >= frameTime) {
            // The remainder is carried over to keep the average rate. At 20 frames per second and
            // 0.02 s per rendered frame, the step comes at 0.06 and leaves 0.01.
            accumulated -= frameTime;
            ++index;
        }
        Show(animation.sequence[index]);
        accumulated += Time::Delta();
        co_await NextFrame{};
    }
    _animating = false;
}

void FaceDecoPlayer::Show(const std::shared_ptr<Texture>& frame) const {
    // A copy of the figure shares the material until it first shows a frame of its own.
    if (_rend && _rend->SharedMaterial()) _rend->OwnMaterial()->SetMainTexture(frame);
}

std::shared_ptr<Material> FaceDecoPlayer::SetFaceTex(float specTerm, std::shared_ptr<Texture> tex) {
    StopAllRoutines();
    // A stopped routine never reaches its last line, so the flag is cleared here; otherwise no
    // animation would start again.
    _animating = false;
    _prevTime = Time::Now();
    _rend->SetSharedMaterial(SetupExpressionMaterial(std::move(tex), specTerm, false));
    faceMat = _rend->OwnMaterial();
    return faceMat;
}

std::shared_ptr<Material> FaceDecoPlayer::SetupExpressionMaterial(std::shared_ptr<Texture> decoTex, float specTerm,
                                                                  bool copyTexture) {
    const auto base = AssetCache::GetAddResource<Material>(std::string(FACE_MAT));
    if (!base) throw FileNotFoundError(std::string(FACE_MAT));
    // A copy, so that the cached material stays as it was loaded.
    auto material = std::make_shared<Material>(*base);
    if (!decoTex) {
        PLIXLogger::LogWarning(AVATAR_BUILDING, "Trying to setup a null decoration");
        // Without a texture the caller still gets a usable material, with its specular colour
        // untouched.
        return material;
    }
    decoTex->wrapMode = WrapMode::Clamp;
    decoTex->filterMode = FilterMode::Bilinear;
    material->SetMainTexture(copyTexture ? std::make_shared<Texture>(*decoTex) : decoTex);
    if (specTerm != KeepSpecular) material->SetColor("_SpecColor", Color::White * specTerm);
    return material;
}

// Ends an expression midway on the neutral face. The chance entries stay, so OnFrame can start
// another one later.
void FaceDecoPlayer::StopResetBaseTex() {
    StopAllRoutines();
    _animating = false;
    Show(_baseTex2D);
}

}  // namespace PLIX::ZadaviVIZ
