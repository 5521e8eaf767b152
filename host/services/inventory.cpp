/*
 * Keeps a user's outfits, profile choice and shares in the database and merges them with the
 * read-only catalogue when answering. Bodies are parsed and checked first, then outfits go through
 * the catalogue's rules, and only the cleaned record is stored as JSON text. That text is also
 * what thumbnails are made from and forgotten by. Changes that first look something up do so
 * inside a transaction, so the look and the write belong together. Ids are put in lower case
 * before they are compared with presets or rows on a write.
 */
#include "host/services/inventory.h"

#include <fmt/core.h>

#include <ctime>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/bundles/bundle_cache.h"

namespace StandIn {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
constexpr int DeepestBody = 64;

Json ParseBody(const std::string& body) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // Thrown while the parser is still running, so a deeply nested body is dropped before its
        // whole tree has been built.
        if (depth > DeepestBody) throw HttpError(400, "The body is nested too deeply");
        return true;
    };
    // The last argument makes bad syntax give a discarded value and not an exception. That value
    // is no object, so the check below answers 400 for it as well as for a list or a number.
    Json json = Json::parse(body, limitDepth, false);
    if (!json.is_object()) throw HttpError(400, "The body must be a JSON object");
    return json;
}

std::string IdReply(const std::string& id) { return Json{{"Id", id}}.dump(); }

/// The catalogue's item list with only what the outfit rules read. Most of the file is the items' models, and building
/// a tree of them would hold up the start of the services for a large catalogue.
Json ItemsForRules(const std::string& text) {
    static const std::set<std::string, std::less<>> read{"Items",    "AvatarItem", "itemID", "Meta",
                                                         "ItemType", "FigureType", "Public"};
    // Refusing a key makes the parser drop the value under it, with everything inside. A key
    // needed by OutfitRules must therefore be in the set above, or it will seem to be missing from
    // the file.
    return Json::parse(text, [](int, Json::parse_event_t event, Json& parsed) {
        return event != Json::parse_event_t::key || read.contains(parsed.get_ref<const std::string&>());
    });
}

}  // namespace

// Built once and then only read, so threads share it without a lock.
struct Inventory::Catalogue {
    explicit Catalogue(const ContentTree& content)
        : presets(Json::parse(content.Document("presets.json").value_or(R"({"Outfits": []})"))),
          unlocked(Json::parse(content.Document("unlocked.json").value_or("[]"))) {
        for (const Json& preset : presets.at("Outfits")) presetIds.insert(Lowered(preset.at("Id")));
        // Only a written outfit needs the rules, and reading a large item list would hold up the start, so it is read
        // beside it. A list that cannot be read fails the first write that needs it.
        rules = std::async(std::launch::async, [content, presets = presets, unlocked = unlocked] {
                    return OutfitRules(ItemsForRules(content.Document("items.json").value_or("")), presets, unlocked);
                }).share();
    }

    // Blocks until the task is done. If reading the list failed, each call throws that same
    // exception again.
    const OutfitRules& Rules() const { return rules.get(); }

    Json presets;
    Json unlocked;
    std::shared_future<OutfitRules> rules;
    std::set<std::string> presetIds;
};

Inventory::Inventory(Database& database, const ContentTree& content, Thumbnails& thumbnails, std::string idSalt)
    : _database(database),
      _thumbnails(thumbnails),
      _baseUrl(content.BaseUrl()),
      _idSalt(std::move(idSalt)),
      _catalogue(std::make_unique<Catalogue>(content)) {
    _database.Transaction([&] {
        // SQLite fills in the position itself, above the largest in use, so sorting by it gives
        // the order of creation. An update leaves it alone, and a replaced outfit keeps its place.
        _database.Run(
            "CREATE TABLE IF NOT EXISTS outfits "
            "(position INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, outfit TEXT NOT NULL)");
        _database.Run(
            "CREATE TABLE IF NOT EXISTS shares "
            "(time INTEGER NOT NULL, culture TEXT NOT NULL, params TEXT NOT NULL, outfit TEXT NOT NULL)");
        // Written on the first start only; later starts must keep it, since unlock dates are
        // counted from it.
        if (!_database.Setting("created")) _database.SetSetting("created", std::to_string(std::time(nullptr)));
    });
}

Inventory::~Inventory() = default;

std::string Inventory::GetUserOutfits() {
    Json reply = _catalogue->presets;
    for (const Database::Row& row : _database.Run("SELECT id, outfit FROM outfits ORDER BY position")) {
        const std::string picture = fmt::format("{}/outfit-images/{}.png", _baseUrl, row[0]);
        reply["Outfits"].push_back({{"Id", row[0]},
                                    {"UserCreated", true},
                                    {"Images", {{"avatarbuilderoutfit", picture}, {"bigheadoutfit", picture}}},
                                    {"OutfitDraft", Json::parse(row[1])}});
    }
    return reply.dump();
}

std::string Inventory::GetUnlockedItems() {
    // Counted from the day on which the inventory began, so that new items grow old.
    const std::int64_t created = std::stoll(_database.Setting("created").value());
    Json reply = Json::array();
    for (const Json& item : _catalogue->unlocked) {
        // An item with DaysAgo 2 is dated 172800 seconds before the inventory began, and one
        // without DaysAgo at the very beginning.
        reply.push_back(
            {{"ItemId", item.at("ItemId")}, {"UnlockDate", created - item.value("DaysAgo", 0) * SecondsPerDay}});
    }
    return reply.dump();
}

std::string Inventory::GetProfileOutfit() {
    const std::string id = _database.Setting("profile").value_or("");
    // Deleting an outfit leaves the profile setting as it was, so the id may name something that
    // is gone. The check turns that into no profile outfit.
    return Exists(id) ? IdReply(id) : "";
}

std::string Inventory::AddOutfit(const std::string& body) {
    Json request = ParseBody(body);
    // A missing OutfitDraft becomes null here, which Accept refuses with 400. All checks come
    // before the transaction, so a refused request writes nothing.
    const std::string outfit = _catalogue->Rules().Accept(request["OutfitDraft"]).dump();
    const std::string setActive = RequireText(request, "SetActive");
    if (setActive != "true" && setActive != "false") throw HttpError(400, "SetActive must be true or false");
    std::string id = request.contains("OutfitId") ? Lowered(RequireText(request, "OutfitId")) : "";
    RefusePreset(id);

    _database.Transaction([&] {
        if (const auto replaced = FindOutfit(id)) {
            _database.Run("UPDATE outfits SET outfit = ? WHERE id = ?", {outfit, id});
            // Sending the same outfit again keeps its picture, because the stored text is what
            // identifies it.
            if (replaced != outfit) _thumbnails.Forget(*replaced);
        } else {
            id = NextId();
            _database.Run("INSERT INTO outfits (id, outfit) VALUES (?, ?)", {id, outfit});
        }
        // Part of the same transaction, so the profile cannot come to name a new outfit whose row
        // was not saved.
        if (setActive == "true") _database.SetSetting("profile", id);
    });
    return IdReply(id);
}

void Inventory::SetProfileOutfit(const std::string& body) {
    const std::string id = Lowered(RequireText(ParseBody(body), "OutfitId"));
    _database.Transaction([&] {
        // The check shares the transaction with the write, so the outfit cannot be deleted by
        // another thread between them.
        if (!Exists(id)) throw HttpError(404, "There is no such outfit");
        _database.SetSetting("profile", id);
    });
}

void Inventory::DeleteOutfit(const std::string& outfitId) {
    const std::string id = Lowered(outfitId);
    RefusePreset(id);
    // RETURNING hands over the deleted text in the same statement, which Forget needs once the row
    // is gone. Without such a row the loop does not run and the call still succeeds.
    for (const Database::Row& row : _database.Run("DELETE FROM outfits WHERE id = ? RETURNING outfit", {id})) {
        _thumbnails.Forget(row[0]);
    }
}

void Inventory::ShareAvatar(const std::string& body) {
    Json request = ParseBody(body);
    const std::string outfit = _catalogue->Rules().Accept(request["OutfitDraft"]).dump();
    // The temporary strings last until the whole call has ended, so the views passed to Run stay
    // valid. A bad Culture or Params throws before the statement runs.
    _database.Run("INSERT INTO shares VALUES (unixepoch(), ?, ?, ?)",
                  {RequireText(request, "Culture"), RequireText(request, "Params"), outfit});
}

std::optional<std::string> Inventory::Thumbnail(const std::string& outfitId) {
    const auto outfit = FindOutfit(outfitId);
    if (!outfit) throw HttpError(404, "There is no such outfit");
    return _thumbnails.Get(*outfit);
}

std::optional<std::string> Inventory::FindOutfit(const std::string& id) {
    const auto rows = _database.Run("SELECT outfit FROM outfits WHERE id = ?", {id});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0]);
}

bool Inventory::Exists(const std::string& id) { return _catalogue->presetIds.contains(id) || FindOutfit(id); }

void Inventory::RefusePreset(const std::string& id) const {
    if (_catalogue->presetIds.contains(id)) throw HttpError(403, "A preset cannot be changed");
}

std::string Inventory::NextId() {
    // Counts outfits ever made, not those that exist, so deleting one does not free its number. To
    // be called inside the transaction that inserts the row, so that both are kept or neither.
    const std::string serial = std::to_string(std::stoll(_database.Setting("outfits made").value_or("0")) + 1);
    _database.SetSetting("outfits made", serial);
    std::string id = Kiro::Hash128::Of(_idSalt + ":" + serial).ToString();
    // Each position allows for the hyphens already put in: 13, 18 and 23 fall after 12, 16 and 20
    // characters of the hash.
    for (const int position : {8, 13, 18, 23}) id.insert(position, "-");
    return id;
}

}  // namespace StandIn
