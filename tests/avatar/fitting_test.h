#pragma once

#include "host/fitting/fitting_room.h"
#include "support/services_test.h"

namespace Testing {

/// The avatar service, started on the stand-in services.
class FittingTest : public ServicesTest {
protected:
    void SetUp() override { ASSERT_TRUE(room.Start()); }

    Kiro::Ref<Fitting::Avatar> Bare(Fitting::AvatarType figureType, bool collisionVolumes = false) const {
        return room.Order(room.BareOutfit(figureType), collisionVolumes).avatar;
    }
    static Kiro::Ref<Fitting::SceneItem> Wear(Kiro::Ref<Fitting::Avatar> avatar, std::string_view name, int field = 0) {
        return Fitting::FittingRoom::Wear(*avatar, Fitting::FittingRoom::Item(avatar->FigureType(), name), field);
    }
    /// The first item of this type that the figure can have.
    static Fitting::ItemDraftPtr Any(Fitting::AvatarType figureType, Fitting::ItemType type) {
        const auto items = Fitting::FittingRoom::ItemsFor(figureType);
        return *std::ranges::find(items, type, &Fitting::ItemDraft::ItemType);
    }

    Fitting::FittingRoom room{services.ConfigurationLink()};
};

}  // namespace Testing
