#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "host/services/content_tree.h"
#include "host/services/database.h"
#include "host/services/outfit_rules.h"
#include "host/services/thumbnails.h"

namespace StandIn {

/// The private inventory of one user: outfits, the profile outfit, unlocked items and shares. Operations take and
/// give JSON texts, and throw HttpError for what they refuse. Any thread.
class Inventory {
public:
    /// The same `idSalt` gives the same ids to the outfits of a new inventory.
    Inventory(Database& database, const ContentTree& content, Thumbnails& thumbnails, std::string idSalt);
    ~Inventory();

    /// The presets, then the user's outfits from the oldest.
    std::string GetUserOutfits();
    std::string GetUnlockedItems();
    /// Empty while there is none.
    std::string GetProfileOutfit();

    /// An "OutfitId" that names one of the user's outfits replaces it; one that names nothing is ignored.
    std::string AddOutfit(const std::string& body);
    void SetProfileOutfit(const std::string& body);
    /// Deleting what is not there succeeds, so a request whose answer was lost can be repeated.
    void DeleteOutfit(const std::string& outfitId);
    void ShareAvatar(const std::string& body);

    /// Nothing when the picture cannot be made.
    std::optional<std::string> Thumbnail(const std::string& outfitId);

private:
    struct Catalogue;

    std::optional<std::string> FindOutfit(const std::string& id);
    bool Exists(const std::string& id);
    void RefusePreset(const std::string& id) const;
    std::string NextId();

    Database& _database;
    Thumbnails& _thumbnails;
    std::string _baseUrl;
    std::string _idSalt;
    std::unique_ptr<const Catalogue> _catalogue;
};

}  // namespace StandIn
