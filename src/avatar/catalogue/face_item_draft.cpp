#include "avatar/catalogue/face_item_draft.h"

#include <algorithm>

#include "assets/storage/asset_cache.h"
#include "engine/bundles/bundle.h"
#include "engine/graphics/texture.h"
#include "frame/errors.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

ExpressionFrames ExpressionFrames::ReadExpressions(const Frames& textures) {
    const auto number = [](const std::shared_ptr<Texture>& frame) {
        const auto pieces = Utils::Split(frame->name, '.');
        return Utils::ParseInt(pieces.size() > 1 ? pieces[1] : "");
    };
    std::multimap<int, std::shared_ptr<Texture>> ordered;
    for (const auto& frame : textures) ordered.emplace(number(frame), frame);

    ExpressionFrames result;
    for (const auto& [index, frame] : ordered) {
        const std::string name = frame->name.substr(0, frame->name.find('.'));
        auto& all = result._expressions;
        const auto known = std::ranges::find(all, name, [](const auto& expression) { return expression.first; });
        (known != all.end() ? *known : all.emplace_back(name, Frames())).second.push_back(frame);
    }
    return result;
}

std::span<const std::shared_ptr<Texture>> ExpressionFrames::Of(std::string_view expression) const {
    for (const auto& [name, frames] : _expressions) {
        if (name == expression) return frames;
    }
    return {};
}

FacialExpressionAsset::FacialExpressionAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : ItemBundleAsset(std::move(args), std::move(bundle),
                      {"Can't load required data from FacialExpressionAsset ID '{0}'",
                       "FacialExpressionAsset '{0}' failed postprocessing"}) {
    ReadBundleInHand();
}

FacialExpressionAsset::FacialExpressionAsset(std::string id, const ExpressionFrames::Frames& frames, std::string recipe)
    : FacialExpressionAsset({.ID = std::move(id)}, nullptr) {
    AnimationFrames = ExpressionFrames::ReadExpressions(frames);
    ExpressionRecipe = std::move(recipe);
    Status = EntityStatus::Complete;
}

void FacialExpressionAsset::CreateRequest(const std::string& url) {
    if (Args.Manifest && !TryLoadLatestFromCache) return BundleAsset::CreateRequest(url);
    std::string name = url;
    std::erase_if(name, [](char c) { return Utils::Contains("?=.&%", {&c, 1}); });
    CreateCachedRequest(url, CachedBundle{name, Hash128::Of(url)});
}

bool FacialExpressionAsset::Take(const Kiro::Bundle& bundle) {
    const auto texts = bundle.Names(Kiro::Bundle::Kind::Text);
    if (texts.empty()) return false;
    AnimationFrames = ExpressionFrames::ReadExpressions(bundle.LoadAllTextures());
    ExpressionRecipe = bundle.LoadText(texts.back());
    return !AnimationFrames.IsEmpty();
}

void FacialExpressionAsset::UnloadResources() {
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
    if (!_includeExpressions || !decoration) return;

    const auto asset =
        AssetCache::GetAddBundleAssets<FacialExpressionAsset>(*assetProvider, {{"expression_" + *decoration}}).front();
    asset->Optional = _optionalExpressions;
    asset->TryLoadLatestFromCache = true;
    dataEntities->push_back(asset);
}

}  // namespace PLIX::ZadaviVIZ
