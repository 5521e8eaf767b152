/*
 * Loads the animation pictures and the recipe of a printed face and serves the pictures as
 * textures. FaceItemDraft asks for a FacialExpressionAsset by the name of the head's decoration,
 * and Take passes its bundle to ExpressionFrames, which sorts the picture names into expressions
 * without decoding them. Get then finds or loads a texture on demand. The map shares ownership of
 * the bundle, so the pictures can still be loaded for as long as a copy of the map lives.
 */
#include "avatar/catalogue/face_item_draft.h"

#include <algorithm>

#include "assets/storage/asset_cache.h"
#include "engine/bundles/bundle.h"
#include "engine/graphics/texture.h"
#include "frame/errors.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

// Sorts all frames by number first and only then deals them out by name, so expressions stand in
// the order of their lowest number. "smile.2", "neutral.0" and "smile.1" give neutral with frame
// 0, then smile with frames 1 and 2. Neutral depends on this order.
std::vector<ExpressionFrames::Expression> ExpressionFrames::Group(std::vector<std::shared_ptr<Frame>> frames) {
    const auto number = [](const Frame& frame) {
        const auto pieces = Utils::Split(frame.name, '.');
        // A name without a dot passes an empty text on to ParseInt, which is how it comes to be
        // refused.
        return Utils::ParseInt(pieces.size() > 1 ? pieces[1] : "");
    };
    // Frames of different expressions may have the same number; a plain map would drop all but
    // one. Equal numbers keep the order they came in.
    std::multimap<int, std::shared_ptr<Frame>> ordered;
    // std::move only casts here, so number reads the frame before emplace takes it, whichever
    // argument is evaluated first.
    for (auto& frame : frames) ordered.emplace(number(*frame), std::move(frame));

    std::vector<Expression> all;
    for (auto& [index, frame] : ordered) {
        const std::string name = frame->name.substr(0, frame->name.find('.'));
        const auto known = std::ranges::find(all, name, &Expression::first);
        (known != all.end() ? *known : all.emplace_back(name, std::vector<std::shared_ptr<Frame>>()))
            .second.push_back(std::move(frame));
    }
    return all;
}

ExpressionFrames ExpressionFrames::ReadExpressions(const Frames& textures) {
    std::vector<std::shared_ptr<Frame>> frames;
    for (const auto& texture : textures) frames.push_back(std::make_shared<Frame>(texture->name, texture, texture));
    ExpressionFrames result;
    result._expressions = Group(std::move(frames));
    return result;
}

ExpressionFrames ExpressionFrames::ReadExpressions(std::shared_ptr<const Kiro::Bundle> bundle) {
    std::vector<std::shared_ptr<Frame>> frames;
    for (std::string& name : bundle->Names(Kiro::Bundle::Kind::Texture))
        frames.push_back(std::make_shared<Frame>(std::move(name)));
    ExpressionFrames result;
    result._expressions = Group(std::move(frames));
    result._pictures = std::move(bundle);
    return result;
}

// Tries the texture held for good, then one that somebody still holds, then the bundle. The map is
// const but its frames are shared, so a texture loaded through one copy is found by the others.
std::shared_ptr<Texture> ExpressionFrames::Get(Frame& frame) const {
    if (frame.held) return frame.held;
    auto texture = frame.shared.lock();
    if (!texture && _pictures) {
        try {
            // A face brings a dozen pictures or more; they are decoded a few a frame, or when they first show.
            texture = _pictures->LoadTextureLater(frame.name);
        } catch (const Kiro::ContentError&) {
            PLIXLogger::LogWarning(ZadaviVIZLogCategories::AVATAR_BUILDING, "Damaged expression frame '{0}'",
                                   frame.name);
        }
        // Only a weak reference is kept, so the texture goes when its last user lets go, and the
        // next call loads it again. After a failure this stays empty and the next call tries once
        // more.
        frame.shared = texture;
    }
    return texture;
}

ExpressionFrames::Frames ExpressionFrames::Of(std::string_view expression) const {
    Frames frames;
    for (const auto& [name, group] : _expressions) {
        if (name != expression) continue;
        for (const auto& frame : group) {
            // A frame that can't be loaded is passed over, so the result may be shorter than the
            // group.
            if (auto texture = Get(*frame)) frames.push_back(std::move(texture));
        }
    }
    return frames;
}

std::shared_ptr<Texture> ExpressionFrames::Neutral() const {
    // The inner front() needs no check: Group creates an expression only to put a frame in it, and
    // Decoded leaves out empty ones.
    return IsEmpty() ? nullptr : Get(*_expressions.front().second.front());
}

ExpressionFrames ExpressionFrames::Decoded() const {
    ExpressionFrames result;
    for (const auto& [name, group] : _expressions) {
        std::vector<std::shared_ptr<Frame>> frames;
        for (const auto& frame : group) {
            // Setting the held pointer makes the copy independent of the bundle, which is why
            // result gets no _pictures.
            if (auto texture = Get(*frame)) frames.push_back(std::make_shared<Frame>(frame->name, texture, texture));
        }
        if (!frames.empty()) result._expressions.emplace_back(name, std::move(frames));
    }
    return result;
}

FacialExpressionAsset::FacialExpressionAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : ItemBundleAsset(std::move(args), std::move(bundle),
                      {"Can't load required data from FacialExpressionAsset ID '{0}'",
                       "FacialExpressionAsset '{0}' failed postprocessing"}) {
    ReadBundleInHand();
}

// Passes no bundle on, so the frames, the recipe and Complete are set by hand. A badly named
// texture throws out of the constructor.
FacialExpressionAsset::FacialExpressionAsset(std::string id, const ExpressionFrames::Frames& frames, std::string recipe)
    : FacialExpressionAsset({.ID = std::move(id)}, nullptr) {
    AnimationFrames = ExpressionFrames::ReadExpressions(frames);
    ExpressionRecipe = std::move(recipe);
    Status = EntityStatus::Complete;
}

void FacialExpressionAsset::CreateRequest(const std::string& url) {
    // With a manifest the base class makes the request, unless the latest cached copy is wanted.
    // Other requests get a cache entry made from the address alone.
    if (Args.Manifest && !TryLoadLatestFromCache) return BundleAsset::CreateRequest(url);
    std::string name = url;
    // "face.a?v=2" becomes "faceav2". Different addresses can end up with one name, so the hash
    // below is taken from the full address.
    std::erase_if(name, [](char c) { return Utils::Contains("?=.&%", {&c, 1}); });
    CreateCachedRequest(url, CachedBundle{name, Hash128::Of(url)});
}

Kiro::Bundle::Contents FacialExpressionAsset::Contents() const {
    using enum Kiro::Bundle::Contents::Which;
    // A face has five expressions of two or three frames, some twice under two names; the last text is its recipe.
    constexpr std::size_t MostFrames = 64;
    return {{{.kind = Kiro::Bundle::Kind::Texture,
              .which = All,
              .largest = BundleBounds::PictureFile(Pictures()),
              .most = MostFrames},
             {.kind = Kiro::Bundle::Kind::Text, .which = Last, .largest = BundleBounds::Text}},
            BundleBounds::Bundle};
}

bool FacialExpressionAsset::Take(const Kiro::Bundle& bundle) {
    const auto texts = bundle.Names(Kiro::Bundle::Kind::Text);
    if (texts.empty()) return false;
    // Passes the member and not the parameter, because the map needs shared ownership to load
    // pictures after this call.
    AnimationFrames = ExpressionFrames::ReadExpressions(Bundle);
    ExpressionRecipe = bundle.LoadText(texts.back());
    // A recipe alone isn't enough: a bundle without pictures fails.
    return !AnimationFrames.IsEmpty();
}

void FacialExpressionAsset::UnloadResources() {
    // Drops this asset's share of the frames and the bundle. Copies of the map that were handed
    // out go on working.
    AnimationFrames = {};
    ExpressionRecipe.reset();
    Status = EntityStatus::Init;
}

FaceItemDraft::FaceItemDraft(std::string id, AvatarType figureType, std::string imagePath,
                             const std::shared_ptr<AvatarBaseAssetProvider>& provider, bool includeExpressions,
                             bool optionalExpressions)
    : ItemDraft(std::move(id), ZadaviVIZ::ItemType::Head, figureType, std::move(imagePath), provider),
      _includeExpressions(includeExpressions),
      _optionalExpressions(optionalExpressions) {}

std::optional<std::string> FaceItemDraft::DecorationID() const {
    const QORLib::Part* head = FirstPart();
    if (!head || head->Decorations.empty()) return std::nullopt;
    return head->Decorations.front().Name;
}

ExpressionFrames FaceItemDraft::GetExpressionMap() const {
    const auto asset = ExpressionAsset();
    return asset ? asset->AnimationFrames : ExpressionFrames();
}

void FaceItemDraft::PopulateDataEntities() {
    ItemDraft::PopulateDataEntities();
    const auto decoration = DecorationID();
    // A head without a print has no name to ask by, so no expressions are added.
    if (!_includeExpressions || !decoration) return;

    const auto asset =
        AssetCache::GetAddBundleAssets<FacialExpressionAsset>(*assetProvider, {{"expression_" + *decoration}}).front();
    asset->Optional = _optionalExpressions;
    // Has to be set before the request is made, because CreateRequest reads it to choose the
    // cached way.
    asset->TryLoadLatestFromCache = true;
    dataEntities->push_back(asset);
}

}  // namespace PLIX::ZadaviVIZ
