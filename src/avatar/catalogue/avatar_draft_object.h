#pragma once

#include "assets/entities/compound_entity.h"
#include "assets/types/texture_asset.h"
#include "avatar/types.h"

namespace PLIX::ZadaviVIZ {

class AvatarBaseAssetProvider;

/// What items and outfits share: an id, a figure type and a thumbnail. The first failure ends a download.
class AvatarDraftObject : public CompoundEntity {
public:
    std::string GUID;
    std::string ImagePath;       ///< The address of the thumbnail.
    std::int64_t TimeStamp = 0;  ///< Seconds since 1970.
    AvatarType FigureType;
    bool IncludeThumbnail = false;
    bool ThumbnailDownloadedFirst = true;

    float Progress() const override;

    virtual std::shared_ptr<TextureAsset> Thumbnail() const = 0;
    virtual void SetThumbnail(std::shared_ptr<TextureAsset> thumbnail) = 0;
    virtual void CreateThumbnail(bool force) = 0;

protected:
    AvatarDraftObject(const std::shared_ptr<AvatarBaseAssetProvider>& provider, std::string id, AvatarType figureType,
                      std::int64_t timeStamp, std::string imagePath);

    /// A new asset for ImagePath.
    std::shared_ptr<TextureAsset> MakeThumbnail(PictureKind kind = PictureKind::Thumbnail) const;
};

}  // namespace PLIX::ZadaviVIZ
