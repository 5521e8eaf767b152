/*
 * Sets up the identity and thumbnail address that avatar drafts share, takes their progress from
 * dataEntities alone, and makes thumbnail assets through the provider.
 */
#include "avatar/catalogue/avatar_draft_object.h"

#include "assets/entities/request_operator.h"
#include "avatar/service/avatar_provider.h"

namespace PLIX::ZadaviVIZ {

AvatarDraftObject::AvatarDraftObject(const std::shared_ptr<AvatarBaseAssetProvider>& provider, std::string id,
                                     AvatarType figureType, std::int64_t timeStamp, std::string imagePath)
    : CompoundEntity(provider, true),
      GUID(std::move(id)),
      ImagePath(std::move(imagePath)),
      TimeStamp(timeStamp),
      FigureType(figureType) {
    baseEntities = EntityList(1);
}

float AvatarDraftObject::Progress() const { return RequestOperator::GetNormalizedEntityProgress(dataEntities); }

std::shared_ptr<TextureAsset> AvatarDraftObject::MakeThumbnail(PictureKind kind) const {
    // The cast is unchecked. It holds because the constructor accepts only an
    // AvatarBaseAssetProvider.
    return static_cast<const AvatarBaseAssetProvider&>(*assetProvider).ThumbnailAsset(ImagePath, kind);
}

}  // namespace PLIX::ZadaviVIZ
