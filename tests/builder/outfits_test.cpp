/*
 * Drives the outfit workflows from a launched wardrobe, and compares the status that the handler
 * gets, the requests that went out, the local store and what the inventory holds afterwards. A
 * test sets failures with Play, then starts a workflow through Run, which plays until all is idle
 * and refills the fields sent, body and reported. Those fields describe the latest Run, so a test
 * copies what it needs before it starts another. Most of the cases turn on one question: what the
 * builder does when a write may or may not have been stored.
 */
#include <fmt/core.h>

#include "avatar/figure/avatar.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/zavure_zezorod.h"
#include "frame/errors.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "support/app_test.h"

namespace PLIX::AB {

using namespace testing;
using enum EntityStatus;
using Procedures = OutfitProcedures;
using Store = OutfitStorage;

class Outfits : public Testing::AppTest {
protected:
    // The options must be set before the launch reads them. The sharing test relies on this
    // locale: it expects the culture "en-us" in its request.
    void SetUp() override {
        options.locale = "en-US";
        LaunchToWardrobe();
    }

    /// Runs a workflow to its end, and notes what it has sent and what its handler has got.
    EntityStatus Run(const std::function<void(Procedures::Handler)>& workflow) {
        // The journal grows over the whole test, so its length beforehand marks where this
        // workflow's requests begin.
        const std::size_t before = Journal("OnSendRESTRequest").size();
        std::vector<EntityStatus> reports;
        // The handler writes to locals by reference, which holds because the script below plays
        // the workflow to its end before Run returns.
        workflow([&](EntityStatus status, const EntityPtr& entity) {
            reports.push_back(status);
            // Null when the workflow reports no entity, or one that is not an OutfitDraft.
            reported = std::dynamic_pointer_cast<OutfitDraft>(entity);
        });
        // The last step withdraws failures still set, so that one set before this workflow does
        // not reach the next.
        Play("wait idle \n fail none");

        const auto requests = Journal("OnSendRESTRequest");
        sent.clear();
        for (const Record& request : std::span(requests).subspan(before)) {
            const std::string url = request["args"][1];
            // The 11 is the length of "/inventory/": an address ending in
            // "/inventory/DeleteOutfit/a" is noted as "DELETE DeleteOutfit/a".
            sent.push_back(request["args"][2].get<std::string>() + " " + url.substr(url.find("/inventory/") + 11));
            // Requests without a body leave the previous one in place, so after a POST and the GET
            // that follows it, body is still that of the POST.
            if (!request["args"][3].get<std::string>().empty()) body = request["args"][3];
        }
        // A handler that is called twice fails here; one that is never called also makes at(0)
        // throw, which ends the test.
        EXPECT_THAT(reports, SizeIs(1));
        return reports.at(0);
    }

    // Gives back the draft that the handler got, which by then is stored and bears the inventory's
    // id.
    OutfitDraftPtr NewOutfit() {
        EXPECT_EQ(Run([](auto done) {
                      Procedures::UploadNewRandomOutfit(Store::GenerateNewRandomOutfit(AvatarType::Brickling), done);
                  }),
                  Complete);
        return reported;
    }
    // Plays the start-up check with the given text as the inventory's answer to which outfit is
    // the profile outfit. The asset lives on the stack and is passed by address, so Run must
    // finish before it goes.
    EntityStatus Validate(const std::string& reply) {
        const JsonAsset asset({}, reply, true);
        return Run([&](auto done) { Procedures::ValidateFirstAvatar(&asset, done); });
    }
    // Saves what the figure in the active slot wears. Whether this replaces current or makes a new
    // outfit depends on current->UserOutfit: a preset is copied, a user's outfit is replaced.
    EntityStatus Save(const OutfitDraftPtr& current) {
        return Run([&](auto done) {
            Procedures::UpdateOutfit(ZavureZezorod::Instance->Provider(), done, *UI::WardrobeGUI::ActiveSlot->Component,
                                     current, current->UserOutfit, true);
        });
    }
    static std::string Naming(const std::string& id) { return R"({"Id": ")" + id + R"("})"; }

    Texts sent;
    std::string body;  ///< Of the last request.
    OutfitDraftPtr reported;
};

TEST_F(Outfits, IdsMatchWhateverTheirCaseAndAnImportReplacesItsNamesake) {
    const std::size_t presets = Store::Outfits.size();
    // The second import differs from the first in the case of its id and in its name, so a store
    // that compared ids exactly would end up with two outfits.
    for (const auto& [id, name] : {std::pair{"AB-CD", "Old"}, {"ab-cd", "New"}}) {
        Store::ImportAvatarInventoryWardrobe(std::string(R"({"Outfits": [{"Id": ")") + id +
                                             R"(", "UserCreated": true, "OutfitDraft": {"Type": "puppet", "Name": ")" +
                                             name + R"("}}]})");
    }
    ASSERT_THAT(Store::Outfits, SizeIs(presets + 1));
    // A third spelling still finds the outfit. As it is whole and already the profile outfit,
    // nothing has to be sent.
    EXPECT_EQ(Validate(Naming("Ab-Cd")), Complete);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_EQ(Procedures::TargetUserOutfit->Name, "New");
    EXPECT_THAT(Store::GetAllTypedOutfits(AvatarType::Puppet), Contains(Procedures::TargetUserOutfit));
    EXPECT_THAT(Store::GetAllTypedOutfits(AvatarType::Brickling), Not(Contains(Procedures::TargetUserOutfit)));
}

TEST_F(Outfits, IdsGoBackAsTheInventoryWroteThem) {
    // Ids are opaque text: one that reads like a null, one in mixed case and one in upper case
    // must all survive unchanged.
    for (const char* id : {"NULL", "Ab-Cd", "0F8FAD5B-D9CB-469F-A165-70867728950E"}) {
        SCOPED_TRACE(id);
        Store::ImportAvatarInventoryWardrobe(std::string(R"({"Outfits": [{"Id": ")") + id +
                                             R"(", "UserCreated": true, "OutfitDraft": {"Type": "Brickling"}}]})");
        // Looked up in lower case, yet the GUID keeps the spelling of the import, since that
        // spelling goes into later requests.
        const OutfitDraftPtr outfit = Store::GetOutfitById(Utils::ToLower(id));
        ASSERT_TRUE(outfit);
        EXPECT_EQ(outfit->GUID, id);
        EXPECT_EQ(Store::LoadLoggedUserOutfit(std::make_unique<JsonAsset>(AssetArgs{}, Naming(id), true).get()),
                  outfit);

        // The inventory has never heard of it, and says so.
        Run([&](auto done) { Procedures::SelectProfileOutfit(outfit, done); });
        // The refused write is followed by a question about the current profile outfit, because a
        // failure alone does not tell whether the write was carried out.
        EXPECT_THAT(sent, ElementsAre("POST SetProfileOutfit", StartsWith("GET GetProfileOutfit")));
        EXPECT_EQ(body, std::string(R"({"OutfitId":")") + id + R"("})");
        Run([&](auto done) { Procedures::DeleteOutfit(done, outfit); });
        EXPECT_THAT(sent, ElementsAre(std::string("DELETE DeleteOutfit/") + id));
    }
}

TEST_F(Outfits, ANameThatIsNotUtf8IsRepairedAndCostsNoOtherOutfit) {
    const std::size_t presets = Store::Outfits.size();
    Store::ImportAvatarInventoryWardrobe(
        "{\"Outfits\": [{\"Id\": \"a\", \"UserCreated\": true, \"OutfitDraft\": {\"Type\": \"Puppet\", \"Name\": "
        "\"Caf\xE9\"}},"
        "{\"Id\": \"b\", \"UserCreated\": true, \"OutfitDraft\": {\"Type\": \"Puppet\", \"Name\": \"Plain\"}}]}");
    // The lone byte E9 opens a three-byte sequence in UTF-8, but a quote follows. Only that byte
    // may become U+FFFD; were the quote swallowed too, the text would no longer parse and both
    // outfits would be lost.
    ASSERT_THAT(Store::Outfits, SizeIs(presets + 2));
    EXPECT_EQ(Store::GetOutfitById("a")->Name, "Caf\uFFFD");
    EXPECT_EQ(Store::GetOutfitById("b")->Name, "Plain");
}

TEST_F(Outfits, ValidationReplacesABrokenProfileOutfitAndThenDeletesIt) {
    const auto broken = NewOutfit();
    broken->State = OutfitState::MissingItems;
    Store::Outfits[0]->State = OutfitState::Corrupted;  // A preset is passed over, but never deleted.

    // The profile moves to another outfit first and the deletion comes second, so this failure
    // strikes halfway and the broken outfit has to stay in the store for another try.
    Play("fail DeleteOutfit 500");
    EXPECT_EQ(Validate(Naming(broken->GUID)), FailedNetwork);
    EXPECT_THAT(Store::Outfits, Contains(broken));

    EXPECT_EQ(Validate(Naming(broken->GUID)), Complete);
    // The second attempt goes through both steps again, although the first had already set the
    // profile.
    EXPECT_THAT(sent, ElementsAre("POST SetProfileOutfit", "DELETE DeleteOutfit/" + broken->GUID));
    // Outfits[0] was marked as corrupted above, so the next preset is the first that can take
    // over.
    EXPECT_EQ(Procedures::TargetUserOutfit, Store::Outfits[1]);
    EXPECT_THAT(Store::Outfits, Not(Contains(broken)));

    // With the store emptied there is no outfit left to fall back on, whatever the inventory
    // answers.
    Store::ClearStorage();
    EXPECT_EQ(Validate(""), FailedData);
}

TEST_F(Outfits, ANewOutfitIsStoredOnlyOnceTheInventoryHasNamedIt) {
    // A copy, not a reference, so that an outfit added by mistake shows up in the comparison
    // below.
    const auto presets = Store::Outfits;
    // Each of these stores nothing; an empty answer names no outfit either.
    for (const auto& [how, status] :
         {std::pair{"500", FailedNetwork}, {"garbage", FailedData}, {"200", FailedData}, {"truncate", FailedNetwork}}) {
        SCOPED_TRACE(how);
        Play(std::string("fail AddOutfit ") + how);
        EXPECT_EQ(Run([](auto done) {
                      Procedures::UploadNewRandomOutfit(Store::GenerateNewRandomOutfit(AvatarType::Puppet), done);
                  }),
                  status);
        // Whatever way the answer fails, the list is asked for once to see whether the outfit was
        // stored after all. Here it was not, so the first failure's status stands.
        EXPECT_THAT(sent, ElementsAre("POST AddOutfit", "GET GetUserOutfits"));
        EXPECT_EQ(Store::Outfits, presets);
        EXPECT_THAT(HeldOutfits(), IsEmpty());
    }
    const auto outfit = NewOutfit();
    // The flag travels as the text "false", not as a JSON boolean.
    EXPECT_THAT(body, StartsWith(R"({"SetActive":"false","OutfitDraft":{"Name":"CustomBrickling")"));
    EXPECT_THAT(Store::GetCustomOutfits(), ElementsAre(outfit));
    EXPECT_THAT(outfit->ImagePath, EndsWith("/assets/NewOutfitTransparentBackground.png"));
    EXPECT_EQ(Run([&](auto done) { Procedures::SelectProfileOutfit(outfit, done); }), Complete);
}

TEST_F(Outfits, SavingCopiesAPresetAndReplacesAUsersOutfit) {
    const auto preset = UI::WardrobeGUI::ActiveSlot->Outfit;
    // A preset has no counterpart of the user's to replace, so the request names no OutfitId, asks
    // for the copy to become active, and leaves the preset in the store beside it.
    EXPECT_EQ(Save(preset), Complete);
    const auto copy = reported;
    EXPECT_EQ(Record::parse(body)["SetActive"], "true");
    EXPECT_FALSE(Record::parse(body).contains("OutfitId"));
    EXPECT_NE(copy->GUID, preset->GUID);
    EXPECT_THAT(Store::Outfits, IsSupersetOf({preset, copy}));

    // Now the outfit is the user's own: the request names it as the one to replace, and the new
    // draft takes its place in the store instead of joining it.
    EXPECT_EQ(Save(copy), Complete);
    const auto second = reported;
    EXPECT_EQ(Record::parse(body)["SetActive"], "false");
    EXPECT_EQ(Record::parse(body)["OutfitId"], copy->GUID);
    EXPECT_THAT(Store::GetCustomOutfits(), ElementsAre(second));

    // Had it stored the same outfit again, the save would have been as good as done.
    Avatar& figure = *UI::WardrobeGUI::ActiveSlot->Component;
    // The figure must differ from what the inventory already holds, or the lookup after the
    // failure would find a match and report success.
    figure.RemoveItem(figure.GetItemsForItemType(ItemType::HeadAccessory).at(0), false, true);
    Play("fail AddOutfit drop");
    EXPECT_EQ(Save(second), FailedNetwork);
    // After a failed save both remain: the outfit as last stored, and the draft with the edit, so
    // that the user loses neither.
    EXPECT_THAT(Store::GetCustomOutfits(), ElementsAre(second, reported));
}

TEST_F(Outfits, AWriteWhoseAnswerIsLostEndsAsTheInventorySaysAndIsNotSentAgain) {
    const auto preset = Store::Outfits[0];
    // The "stored-" kinds carry the write out and then spoil the answer, so each workflow has to
    // end in success by reading back what the inventory holds.
    for (const char* how : {"stored-500", "stored-200", "stored-drop", "stored-truncate", "stored-garbage"}) {
        SCOPED_TRACE(how);
        // The trailing 1 limits the failure to one request, so the write's answer is lost but the
        // read that follows gets through.
        const auto fail = [&](const char* what) { Play(fmt::format("fail {} {} 1", what, how)); };
        // What the inventory is expected to hold, kept in step by hand below. It is read anew for
        // each kind, since earlier rounds leave outfits behind.
        Texts held = HeldOutfits();

        fail("AddOutfit");
        const auto added = NewOutfit();
        held.push_back(Utils::ToLower(added->GUID));
        EXPECT_EQ(HeldOutfits(), held);
        EXPECT_THAT(Store::GetCustomOutfits(), Contains(added));

        // A user's outfit keeps its id; an edited preset is stored as a new outfit, and becomes the profile outfit.
        fail("AddOutfit");
        // A replacement adds no id, so held stays as it is; the save of the preset further down
        // does add one.
        EXPECT_EQ(Save(added), Complete);
        EXPECT_EQ(reported->GUID, added->GUID);
        EXPECT_THAT(Store::Outfits, Not(Contains(added)));
        const auto edited = reported;
        fail("AddOutfit");
        EXPECT_EQ(Save(preset), Complete);
        held.push_back(Utils::ToLower(reported->GUID));
        EXPECT_EQ(HeldOutfits(), held);
        EXPECT_EQ(HeldProfileOutfit(), held.back());
        // One POST and one look at the list: a second POST would have left a duplicate.
        EXPECT_THAT(sent, ElementsAre("POST AddOutfit", "GET GetUserOutfits"));

        fail("SetProfileOutfit");
        EXPECT_EQ(Run([&](auto done) { Procedures::SelectProfileOutfit(edited, done); }), Complete);
        EXPECT_EQ(Procedures::TargetUserOutfit, edited);
        EXPECT_EQ(HeldProfileOutfit(), Utils::ToLower(edited->GUID));

        fail("DeleteOutfit");
        EXPECT_EQ(Run([&](auto done) { Procedures::DeleteOutfit(done, edited); }), Complete);
        // The deletion was carried out despite its lost answer, so the id must be gone from the
        // inventory and the draft from the store.
        std::erase(held, Utils::ToLower(edited->GUID));
        EXPECT_EQ(HeldOutfits(), held);
        EXPECT_THAT(Store::Outfits, Not(Contains(edited)));
        EXPECT_FALSE(SentPlaceholderId());
    }
}

TEST_F(Outfits, ANewOutfitWhoseFateCouldNotBeLearntIsLookedForBeforeItIsSentAgain) {
    // The save's answer is lost, and so is the inventory's list that would tell; only the first time was it stored.
    for (const auto& [how, again] : {std::pair{"stored-drop", Texts{"GET GetUserOutfits"}},
                                     {"drop", Texts{"GET GetUserOutfits", "POST AddOutfit"}}}) {
        SCOPED_TRACE(how);
        const auto outfit = Store::GenerateNewRandomOutfit(AvatarType::Brickling);
        const auto upload = [&](auto done) { Procedures::UploadNewRandomOutfit(outfit, done); };
        // The pattern matches inventory requests in general, and the count of 2 covers the POST
        // and the list request after it, so the builder learns nothing from either.
        Play(std::string("fail inventory ") + how + " 2");
        EXPECT_EQ(Run(upload), FailedNetwork);
        EXPECT_THAT(sent, ElementsAre("POST AddOutfit", "GET GetUserOutfits"));
        EXPECT_TRUE(Procedures::IsUnsettled(outfit));

        // Makes the same draft ready for another run. It has to be the same object, as its
        // unsettled mark is what makes the next upload look at the list first.
        outfit->Reset();
        EXPECT_EQ(Run(upload), Complete);
        // The stored outfit is found by the list alone; the one that never arrived is looked for,
        // missed and then sent.
        EXPECT_EQ(sent, again);
        EXPECT_FALSE(Procedures::IsUnsettled(outfit));
        EXPECT_EQ(HeldOutfits().back(), Utils::ToLower(outfit->GUID));
    }
    // One outfit for each round: had the first round sent its outfit again, there would be three.
    EXPECT_THAT(HeldOutfits(), SizeIs(2));

    // An edited preset was to become the profile outfit; once it is found, the profile is put back to where the
    // wardrobe shows it, since the wardrobe saves it as an outfit of its own.
    const auto profile = Procedures::TargetUserOutfit;
    Play("fail inventory stored-drop 2");
    EXPECT_EQ(Save(Store::Outfits[0]), FailedNetwork);
    const auto copy = reported;
    EXPECT_EQ(HeldProfileOutfit(), HeldOutfits().back());
    // Until the profile is back, the wardrobe cannot show what the inventory holds, so the save is not over.
    Play("fail SetProfileOutfit 500 1");
    EXPECT_EQ(Run([&](auto done) { Procedures::UploadOutfit(copy, done); }), FailedNetwork);
    // The copy is found and not sent again, but setting the profile back fails, and the profile
    // outfit is then asked for to see where it stands.
    EXPECT_THAT(sent, ElementsAre("GET GetUserOutfits", "POST SetProfileOutfit", StartsWith("GET GetProfileOutfit")));
    EXPECT_TRUE(Procedures::IsUnsettled(copy));
    EXPECT_EQ(Run([&](auto done) { Procedures::UploadOutfit(copy, done); }), Complete);
    // Still unsettled, the copy is looked for afresh, and this time the profile goes back. No POST
    // AddOutfit appears in either attempt.
    EXPECT_THAT(sent, ElementsAre("GET GetUserOutfits", "POST SetProfileOutfit"));
    EXPECT_EQ(HeldOutfits().back(), Utils::ToLower(copy->GUID));
    EXPECT_THAT(HeldOutfits(), SizeIs(3));
    EXPECT_EQ(HeldProfileOutfit(), Utils::ToLower(profile->GUID));
}

TEST_F(Outfits, AnEditWhoseFateCouldNotBeLearntIsLookedForBeforeItIsSavedAsANewOutfit) {
    // The replacement's answer is lost, and so is the list that would tell; only the first time was it stored.
    for (const auto& [how, stored] : {std::pair{"stored-drop", true}, {"drop", false}}) {
        SCOPED_TRACE(how);
        // Each round starts from an outfit that the inventory has confirmed, so that the save
        // below is a replacement and not an addition.
        const auto own = NewOutfit();
        Play(std::string("fail inventory ") + how + " 2");
        EXPECT_EQ(Save(own), FailedNetwork);
        const auto edited = reported;
        EXPECT_TRUE(Procedures::IsUnsettled(edited));

        // Saved again from the star: the outfit that it was to replace already wears it, or it becomes an outfit of
        // its own.
        EXPECT_EQ(Run([&](auto done) { Procedures::UploadOutfit(edited, done); }), Complete);
        EXPECT_FALSE(Procedures::IsUnsettled(edited));
        // If the replacement was stored, the draft takes over the old id and the old draft leaves
        // the store. If not, the old outfit is left untouched and the edit is sent without an
        // OutfitId, as an addition.
        if (stored) {
            EXPECT_THAT(sent, ElementsAre("GET GetUserOutfits"));
            EXPECT_EQ(edited->GUID, own->GUID);
            EXPECT_THAT(Store::Outfits, Not(Contains(own)));
            EXPECT_EQ(HeldOutfits().back(), Utils::ToLower(own->GUID));
        } else {
            EXPECT_THAT(sent, ElementsAre("GET GetUserOutfits", "POST AddOutfit"));
            EXPECT_FALSE(Record::parse(body).contains("OutfitId"));
            EXPECT_THAT(Store::GetCustomOutfits(), IsSupersetOf({own, edited}));
            EXPECT_EQ(HeldOutfits().back(), Utils::ToLower(edited->GUID));
        }
    }
    // The first round leaves one outfit, as its edit replaced the original; the second leaves two,
    // the original and the edit: 1 + 2 = 3.
    EXPECT_THAT(HeldOutfits(), SizeIs(3));
}

// The services carry the add out after the host has given up on its answer, and after the builder's look at the list.
TEST_F(Outfits, AnAddThatTimedOutIsLookedForBeforeItIsSentAgain) {
    const auto outfit = Store::GenerateNewRandomOutfit(AvatarType::Puppet);
    const auto upload = [&](auto done) { Procedures::UploadNewRandomOutfit(outfit, done); };
    Play("fail AddOutfit late 1");
    EXPECT_EQ(Run(upload), FailedNetwork);
    EXPECT_THAT(sent, ElementsAre("POST AddOutfit", "GET GetUserOutfits"));
    // The add did arrive, although the run above reported a failure and its list did not show it
    // yet.
    ASSERT_THAT(HeldOutfits(), SizeIs(1));

    outfit->Reset();
    EXPECT_EQ(Run(upload), Complete);
    // This time the list shows it, so no second POST is sent and the inventory still holds exactly
    // one outfit.
    EXPECT_THAT(sent, ElementsAre("GET GetUserOutfits"));
    EXPECT_EQ(HeldOutfits(), Texts{Utils::ToLower(outfit->GUID)});
}

TEST_F(Outfits, ASaveIsFoundByWhatItWearsUnderAnIdThatCanBeNamed) {
    // Writes the type and the slot in lower case, where the request below has capitals, so each
    // match also proves that case is ignored.
    const auto listing = [](const std::vector<std::pair<std::string, std::string>>& outfits) {
        Record reply{{"Outfits", Record::array()}};
        for (const auto& [id, skin] : outfits) {
            reply["Outfits"].push_back(
                {{"Id", id},
                 {"UserCreated", true},
                 {"OutfitDraft", {{"Type", "brickling"}, {"SkinMaterial", skin}, {"Item", {{"Slot", "torso"}}}}}});
        }
        return reply.dump();
    };
    // The body of the save that is looked for; it names an OutfitId only when it was to replace an
    // outfit.
    const auto saving = [](const std::string& replaced) {
        Record body{
            {"SetActive", "false"},
            {"OutfitDraft", {{"Type", "Brickling"}, {"SkinMaterial", "Skin_Tan"}, {"Item", {{"Slot", "Torso"}}}}}};
        if (!replaced.empty()) body["OutfitId"] = replaced;
        return body.dump();
    };
    // An id that is already in the store belongs to another outfit, so it cannot be the one just
    // added, even if both wear the same.
    const std::string known = Store::Outfits[0]->GUID;
    const struct {
        const char* what;
        std::string replaced;
        std::vector<std::pair<std::string, std::string>> listed;
        // Empty when no listed outfit can be taken for the saved one.
        std::optional<std::string> found;
    } cases[] = {
        {"the skin in another case", "", {{"a", "skin_tan"}}, "a"},
        {"an outfit without an id", "", {{"", "Skin_Tan"}}, {}},
        {"an id that the store knows", "", {{known, "Skin_Tan"}}, {}},
        {"the newest", "", {{"a", "Skin_Tan"}, {"b", "Skin_Tan"}}, "b"},
        {"a replacement, and a newer copy", "A", {{"a", "Skin_Tan"}, {"b", "Skin_Tan"}}, "a"},
        {"a replacement not stored", "a", {{"a", "Skin_Dark"}, {"b", "Skin_Tan"}}, {}},
        {"a replacement of an outfit that had gone", "a", {{"b", "Skin_Tan"}}, "b"},
    };
    // Later entries count as newer, so of a and b with the same skin b is found. A replacement
    // looks at its own id first: while a is listed with another skin, the matching b does not
    // count, but once a is gone from the list, b does.
    for (const auto& [what, replaced, listed, found] : cases) {
        EXPECT_EQ(Store::FindAddedOutfit(listing(listed), saving(replaced)), found) << what;
    }
}

TEST_F(Outfits, TheProfileOutfitIsDeletedOnlyOnceAnotherHasTakenItsPlace) {
    const auto doomed = NewOutfit(), next = Store::Outfits[0];
    // The same call is run twice: first with the change of profile refused, then without a
    // failure.
    const auto remove = [&](auto done) { Procedures::DeleteAvatar(next, doomed, doomed, done); };
    Play("fail SetProfileOutfit 503");
    EXPECT_EQ(Run(remove), FailedNetwork);
    EXPECT_THAT(sent, ElementsAre("POST SetProfileOutfit", StartsWith("GET GetProfileOutfit")));
    // No DELETE was sent, because deleting the outfit while it is still the profile outfit would
    // leave the profile without one.
    EXPECT_THAT(Store::Outfits, Contains(doomed));

    EXPECT_EQ(Run(remove), Complete);
    EXPECT_EQ(Procedures::TargetUserOutfit, next);
    EXPECT_THAT(Store::GetCustomOutfits(), IsEmpty());
}

TEST_F(Outfits, RequestsHaveTheFormThatTheInventoryExpects) {
    Record outfit = Record::parse(Store::Outfits[0]->GetOutfitJsonForShareAvatar()), padded = outfit;
    // A member that the outfit format does not know; the body is compared with the unpadded
    // outfit, so it must have been dropped on the way.
    padded["Secret"] = 1;
    EXPECT_EQ(Run([&](auto done) { Procedures::ShareAvatar(padded.dump(), "Wave_wink_1_Wave_0.5", done); }), Complete);
    EXPECT_EQ(Record::parse(body),
              Record({{"Culture", "en-us"}, {"Params", "Wave_wink_1_Wave_0.5"}, {"OutfitDraft", outfit}}));

    ZavureZezorodAssetProvider& provider = *ZavureZezorod::Instance->Provider();
    EXPECT_EQ(provider.SetOutfitAsset("AB-CD")->JsonText, R"({"OutfitId":"AB-CD"})");
    // The slash and the question mark are escaped, so the id stays one segment of the path and
    // cannot start a query.
    EXPECT_THAT(provider.DeleteOutfitAsset("../a?b")->BuildAddress().value(), EndsWith("/DeleteOutfit/..%2Fa%3Fb"));
    // Changes the provider for good, so it comes last. With this load method a write is refused by
    // an exception before any request is made.
    provider.privateInventoryMethod = LoadMethod::STREAMING_ASSETS;
    EXPECT_THROW(provider.SetOutfitAsset("a"), NotSupportedError);
}

}  // namespace PLIX::AB
