#pragma once

#include "avatar/catalogue/item_bundle_asset.h"
#include "avatar/catalogue/item_draft.h"

namespace PLIX::ZadaviVIZ {

/// The frames of each expression. The very first frame is the neutral face.
class ExpressionFrames {
public:
    using Frames = std::vector<std::shared_ptr<Texture>>;

    /// Groups textures named "<expression>.<frame number>", each group in the order of its numbers.
    /// Throws FormatError for any other name.
    static ExpressionFrames ReadExpressions(const Frames& textures);

    bool IsEmpty() const { return _expressions.empty(); }
    /// Empty for an unknown expression.
    std::span<const std::shared_ptr<Texture>> Of(std::string_view expression) const;
    std::shared_ptr<Texture> Neutral() const { return IsEmpty() ? nullptr : _expressions.front().second.front(); }

private:
    std::vector<std::pair<std::string, Frames>> _expressions;
};

/// The animations of one printed face.
class FacialExpressionAsset : public ItemBundleAsset {
public:
    ExpressionFrames AnimationFrames;
    std::optional<std::string> ExpressionRecipe;

    FacialExpressionAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);
    /// Complete at once.
    FacialExpressionAsset(std::string id, const ExpressionFrames::Frames& frames, std::string recipe);

    void UnloadResources() override;

private:
    void CreateRequest(const std::string& url) override;
    bool Take(const Kiro::Bundle& bundle) override;
};

/// A head: also downloads the expressions of its printed face.
class FaceItemDraft : public ItemDraft {
public:
    FaceItemDraft(std::string id, AvatarType figureType, std::string imagePath,
                  const std::shared_ptr<AvatarBaseAssetProvider>& provider, bool includeExpressions,
                  bool optionalExpressions);

    /// The image that is printed on the head, if any.
    std::optional<std::string> DecorationID() const;
    std::shared_ptr<FacialExpressionAsset> ExpressionAsset() const { return LastDataEntity<FacialExpressionAsset>(); }
    /// Empty unless the expressions are loaded.
    ExpressionFrames GetExpressionMap() const;

private:
    void PopulateDataEntities() override;

    bool _includeExpressions;
    bool _optionalExpressions;
};

}  // namespace PLIX::ZadaviVIZ
