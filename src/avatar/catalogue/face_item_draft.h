#pragma once

#include "avatar/catalogue/item_bundle_asset.h"
#include "avatar/catalogue/item_draft.h"

namespace PLIX::ZadaviVIZ {

/// The frames of each expression. The very first frame is the neutral face.
///
/// A category of heads loads every face in it, but only a worn face ever plays. So frames that come from a bundle stay
/// as its compressed pictures and are decoded when asked for; a decoded frame is shared for as long as anyone holds
/// its texture. Copies share all of this. Main thread only.
class ExpressionFrames {
public:
    using Frames = std::vector<std::shared_ptr<Texture>>;

    /// Groups textures named "<expression>.<frame number>", each group in the order of its numbers, and holds them.
    /// Throws FormatError for any other name.
    static ExpressionFrames ReadExpressions(const Frames& textures);
    /// The same for the pictures of a bundle, which stay undecoded.
    static ExpressionFrames ReadExpressions(std::shared_ptr<const Kiro::Bundle> bundle);

    bool IsEmpty() const { return _expressions.empty(); }
    /// Empty for an unknown expression. Loads whatever nobody holds; a picture that states no size is left out.
    Frames Of(std::string_view expression) const;
    std::shared_ptr<Texture> Neutral() const;
    /// Every frame, held by the copy for as long as it lives. Their pixels are decoded a few a frame from now on, or
    /// when they first show. Expressions that no longer have a frame are left out.
    ExpressionFrames Decoded() const;

private:
    struct Frame {
        std::string name;
        std::shared_ptr<Texture> held;  ///< Decoded for good.
        std::weak_ptr<Texture> shared;  ///< Decoded for whoever holds it.
    };
    using Expression = std::pair<std::string, std::vector<std::shared_ptr<Frame>>>;

    static std::vector<Expression> Group(std::vector<std::shared_ptr<Frame>> frames);
    /// Null for a picture that states no size.
    std::shared_ptr<Texture> Get(Frame& frame) const;

    std::shared_ptr<const Kiro::Bundle> _pictures;
    std::vector<Expression> _expressions;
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
    /// A face brings a dozen pictures or more, which stay compressed until a figure wears it.
    bool KeepsPicturesDecoded() const override { return false; }
    Kiro::Bundle::Contents Contents() const override;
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
