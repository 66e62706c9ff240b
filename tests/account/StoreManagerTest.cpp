/*
 * Checks the store: how the catalogue is built from its built-in rows and the service's rows, what
 * a purchase charges, hands over and reports, and which club sets a lower handicap wins. The tests
 * script the catalogue service, rebuild the catalogue and wait for it, because products from the
 * service can be found only after the reply. They then set the player's balances and inventory
 * directly, call the store or the scoring, and compare the balances, the items, the preferred set
 * and the requests sent. A purchase counts only while the controller points at a panel, so the
 * purchase test arranges that first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/MenuGift.h"
#include "account/PlayerData.h"
#include "account/StoreManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/PlayPanel.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "kits/LoopbackServer.h"
#include "platform/MenuBase.h"
#include "platform/ObjectSelector.h"
#include "round/ScoreLogicGC.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kStoreItems = "/services/storeGetItems.php";
constexpr const char* kSetInventory = "/services/playerSetInventory.php";
constexpr const char* kEvent = "/services/eventRegister.php";

// The catalogue service's rows of one club set's course clubs, as the services send them.
nlohmann::json RowsOf(const std::string& set, int price) {
    // Three woods, seven irons, three pitch clubs and a putter make 14 rows, the number the
    // catalogue and purchase checks below rely on.
    static const std::vector<std::pair<const char*, const char*>> clubs{
        {"ClassicWood", "Drive"}, {"ClassicWood", "Wood3"},    {"ClassicWood", "Wood5"},
        {"ClassicIron", "Iron3"}, {"ClassicIron", "Iron4"},    {"ClassicIron", "Iron5"},
        {"ClassicIron", "Iron6"}, {"ClassicIron", "Iron7"},    {"ClassicIron", "Iron8"},
        {"ClassicIron", "Iron9"}, {"ClassicPitch", "LW"},      {"ClassicPitch", "PW"},
        {"ClassicPitch", "SW"},   {"ClassicPutt", "BasicPutt"}};
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [type, level] : clubs) {
        // The id is the set's name followed by the level, so "Veltro" and "Iron7" give
        // VeltroIron7. The set's name in level2 is what Owned counts by.
        rows.push_back({{"id", set + level},
                        {"type", type},
                        {"level", level},
                        {"level2", set},
                        {"model", ""},
                        {"price", price}});
    }
    return rows;
}

LoopbackReply SetRows(const std::vector<std::string>& sets, int price) {
    nlohmann::json rows = nlohmann::json::array();
    for (const std::string& set : sets) {
        for (auto& row : RowsOf(set, price)) {
            rows.push_back(std::move(row));
        }
    }
    // A row under a built-in SKU does not replace the built-in row.
    rows.push_back({{"id", "WoodBasic"}, {"type", "Wood"}, {"level", "Basic"}, {"price", 1}});
    // The rows are dumped to text first and that text becomes the msg string, so the reply holds
    // JSON inside a JSON string and is dumped twice.
    const nlohmann::json reply{{"status", "ok"}, {"msg", nlohmann::json{{"rows", rows}}.dump()}};
    return LoopbackReply::Json(reply.dump());
}

class StoreManagerTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        golftest::GameFixture::SetUp();
        store = StoreManager::instance();
        ASSERT_NE(store, nullptr);
        // The store's own start-up request has been answered before a test scripts another.
        ASSERT_TRUE(RunUntil([&] { return !Requests(kStoreItems).empty(); }));
        // The wait above ends once the request has reached the server; these frames let the store
        // take in the reply as well.
        Step(10);
    }

    // The catalogue built again, with the service's rows of `set` or a failed reply.
    void LoadCatalog(const std::optional<std::string>& set) {
        server().Script(
            kStoreItems,
            set ? SetRows({*set}, 100) : LoopbackReply::Json(R"({"status":"error","msg":"down"})"));
        // The old rows are dropped first, so that the size waited for below can only come from
        // this load.
        store->catalog.clear();
        store->LoadCatalog();
        const std::size_t builtIn = StoreManager::BuiltInRows().size();
        // The service sends 15 rows for a set, but the one under the built-in SKU WoodBasic is
        // skipped, which leaves 14 new ones.
        const std::size_t expected = set ? builtIn + 14 : builtIn;
        // After a failed reply the catalogue holds just its built-in rows, so its size says
        // nothing about the answer; the logged error is awaited as well.
        ASSERT_TRUE(RunUntil([&] {
            return server().requests().size() > 0 && store->catalog.size() == expected &&
                   (set || log().Contains("There was an error recovering items"));
        }));
        Step(5);
    }

    // The matches are returned as copies, so a caller's list does not change when more requests
    // arrive or the server's list is cleared.
    std::vector<golftest::LoopbackRequest> Requests(const std::string& path) {
        std::vector<golftest::LoopbackRequest> found;
        for (const auto& r : server().requests()) {
            if (r.path == path) {
                found.push_back(r);
            }
        }
        return found;
    }

    // Events of different types share one path, so purchases are told apart by their type field; a
    // request without that field does not match.
    std::vector<golftest::LoopbackRequest> Purchases() {
        std::vector<golftest::LoopbackRequest> found;
        for (const auto& r : Requests(kEvent)) {
            if (r.Field("type") == std::optional<std::string>("purchase")) {
                found.push_back(r);
            }
        }
        return found;
    }

    std::size_t Owned(const std::string& set) {
        const auto& items = player().Inventory.items;
        return static_cast<std::size_t>(std::count_if(
            items.begin(), items.end(), [&](const Item& i) { return i.level2 == set; }));
    }

    StoreManager* store = nullptr;
};

TEST_F(StoreManagerTest, PurchasesChargeTheCurrencyAndHandOverWhatWasBought) {
    // Each case gives the balances before and after a purchase. One with neither a screen nor an
    // event is a product that cannot be bought that way, which is refused silently.
    struct Case {
        const char* name;
        const char* sku;
        Currency currency;
        std::int32_t bucks, ruvazo, zelkFees;
        bool serviceRows;
        // After the purchase.
        std::int32_t bucksAfter, ruvazoAfter, zelkFeesAfter;
        std::size_t itemsAdded;
        const char* notEnough;      // the screen opened, or none
        const char* eventCurrency;  // the purchase event, or none
        std::int32_t eventData;
    };
    // A balance equal to the price is enough: 200 bucks buy WoodBasic and leave 0, while 999
    // ruvazo do not buy the pack that costs 1000. A coin pack adds to the coins and not to the
    // inventory. The putter already owned costs nothing and is not added a second time, though its
    // purchase event is still sent.
    const Case cases[] = {
        {"short of bucks", "WoodBasic", Currency::Bucks, 150, 0, 0, true, 150, 0, 0, 0,
         "MenuNoBucksEnough", nullptr, 0},
        {"the exact price", "WoodBasic", Currency::Bucks, 200, 0, 0, true, 0, 0, 0, 1, nullptr,
         "Bucks", 1},
        {"a coin pack", "ZelkFees25", Currency::Ruvazo, 0, 1000, 0, true, 0, 0, 25, 0, nullptr,
         "Ruvazo", 25},
        {"short of ruvazo", "ZelkFees25", Currency::Ruvazo, 0, 999, 0, true, 0, 999, 0, 0,
         "MenuNoRuvazoEnough", nullptr, 0},
        {"a club set", "SKELLANSET", Currency::ZelkFees, 0, 0, 200, true, 0, 0, 0, 14, nullptr,
         "ZelkFees", 1},
        {"a club set the service did not list", "SKELLANSET", Currency::ZelkFees, 0, 0, 250, false,
         0, 0, 50, 0, nullptr, "ZelkFees", 1},
        {"short of coins", "MARLOCKSET", Currency::ZelkFees, 0, 0, 199, true, 0, 0, 199, 0,
         "MenuNoCoins", nullptr, 0},
        {"a set is not sold for bucks", "SKELLANSET", Currency::Bucks, 500, 0, 0, true, 500, 0, 0,
         0, nullptr, nullptr, 0},
        {"the free putter, owned already", "PuttBasic", Currency::Bucks, 0, 0, 0, true, 0, 0, 0, 0,
         nullptr, "Bucks", 1},
        {"no such product", "GoldenTee", Currency::Bucks, 100, 0, 0, true, 100, 0, 0, 0, nullptr,
         nullptr, 0},
    };
    // Without this the store would ignore every purchase below, as the test of the store button
    // shows.
    PointAtPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the last case sent has arrived before the requests are forgotten.
        Step(60);
        server().ClearRequests();
        LoadCatalog(c.serviceRows ? std::optional<std::string>("Skellan") : std::nullopt);
        // The default inventory holds a single item, which is the 1 added to itemsAdded in the
        // size check below.
        player().Inventory = PlayerData::DefaultInventory();
        player().Bucks = c.bucks;
        player().Ruvazo = c.ruvazo;
        player().ZelkFees = c.zelkFees;
        // Starting from Basic makes sure that a preferred set of Skellan found later comes from
        // this purchase and not from an earlier case.
        world().prefs().SetString("PreferredClubSet", "Basic");
        // A screen opened by an earlier case would still be active and be taken for this case's
        // answer.
        for (const auto& screen :
             {store->noBucksEnough, store->noRuvazoEnough, store->noCoinsMessage}) {
            screen->gameObject().SetActive(false);
        }
        Step(2);
        if (c.currency == Currency::Bucks) {
            store->BuyWithBucks(c.sku);
        } else if (c.currency == Currency::Ruvazo) {
            store->BuyWithRuvazo(c.sku);
        } else {
            store->BuyWithCoins(c.sku);
        }
        // An expected event is waited for and ends the wait early. Where none is expected, a fixed
        // run of frames gives a wrong one time to arrive.
        if (c.eventCurrency != nullptr) {
            RunUntil([&] { return !Purchases().empty(); }, 300);
        } else {
            Step(60);
        }
        EXPECT_EQ(player().Bucks, c.bucksAfter);
        EXPECT_EQ(player().Ruvazo, c.ruvazoAfter);
        EXPECT_EQ(player().ZelkFees, c.zelkFeesAfter);
        EXPECT_EQ(player().Inventory.items.size(), 1 + c.itemsAdded);
        // No product may stay selected after a purchase, whether it was completed or refused.
        EXPECT_FALSE(store->currentItem.has_value());
        for (const auto& screen :
             {store->noBucksEnough, store->noRuvazoEnough, store->noCoinsMessage}) {
            // At most one of the three screens may be open, the one for the currency that fell
            // short.
            const bool expected =
                c.notEnough != nullptr && screen->gameObject().name() == c.notEnough;
            EXPECT_EQ(screen->gameObject().activeSelf(), expected) << screen->gameObject().name();
        }
        const auto events = Purchases();
        // With no events this iterator is the end of the list, so it is read only in the branch
        // where exactly one event was found.
        const auto purchase = events.begin();
        if (c.eventCurrency == nullptr) {
            EXPECT_TRUE(events.empty());
        } else if (events.size() != 1) {
            ADD_FAILURE() << events.size() << " purchase events";
        } else {
            EXPECT_EQ(purchase->Field("currency").value_or(""), c.eventCurrency);
            EXPECT_EQ(purchase->Field("product").value_or(""), c.sku);
            // The data field is the quantity bought: 25 for the coin pack, 1 for a club or a set.
            EXPECT_EQ(purchase->Field("data").value_or(""), std::to_string(c.eventData));
        }
        // The drop in coins picks out the completed purchases of the set; the attempt with bucks
        // leaves the coins at 0 and is passed over.
        if (std::string(c.sku) == "SKELLANSET" && c.zelkFeesAfter < c.zelkFees) {
            // The set becomes the one in use, and its clubs are uploaded when there were any.
            EXPECT_EQ(world().prefs().GetString("PreferredClubSet", ""), "Skellan");
            EXPECT_EQ(Owned("Skellan"), c.itemsAdded);
            // The upload travels on its own request: frames until it has reached the server.
            RunUntil([&] { return !Requests(kSetInventory).empty(); }, 300);
            EXPECT_EQ(Requests(kSetInventory).size(), 1u);
        }
    }
}

TEST_F(StoreManagerTest, TheCatalogueKeepsItsOwnRowsAndSkipsTheServicesCopies) {
    LoadCatalog(std::string("Veltro"));
    ASSERT_NE(store->GetItem("VeltroIron7"), nullptr);
    // The service's row has a single price, which goes to the first place. The second place reads
    // -1, as the row gives nothing for it.
    EXPECT_EQ(store->GetItem("VeltroIron7")->price[0], 100);
    EXPECT_EQ(store->GetItem("VeltroIron7")->price[1], -1);
    EXPECT_EQ(store->GetItem("VeltroIron7")->quantity, 1);
    // The service offered WoodBasic for 1, and the built-in 200 wins.
    EXPECT_EQ(store->GetItem("WoodBasic")->price[0], 200) << "the built-in row stays";
    EXPECT_EQ(store->GetItem("Nothing"), nullptr);
    EXPECT_FALSE(store->IsOwnedMultiple(StoreManager::GetVeltroSetList()));
    // Acquiring the set adds all its clubs and also makes it the preferred one.
    store->AcquireVeltroSet(false);
    EXPECT_TRUE(store->IsOwnedMultiple(StoreManager::GetVeltroSetList()));
    EXPECT_EQ(world().prefs().GetString("PreferredClubSet", ""), "Veltro");
    // A list with a product outside the catalogue is never owned whole.
    EXPECT_FALSE(store->IsOwnedMultiple({"VeltroDrive", "GoldenTee"}));
    store->EquipBasicSet();
    EXPECT_EQ(world().prefs().GetString("PreferredClubSet", ""), "Basic");

    // After a failed reply the Veltro clubs are gone, but the built-in products, club sets among
    // them, can still be found.
    LoadCatalog(std::nullopt);
    EXPECT_EQ(store->GetItem("VeltroIron7"), nullptr);
    EXPECT_NE(store->GetItem("SKELLANSET"), nullptr);
}

TEST_F(StoreManagerTest, CoinsArePaidAndAwardedWithoutALowerBound) {
    player().ZelkFees = 0;
    // The amount is subtracted, so a negative one awards coins: 0 - (-50) gives 50.
    StoreManager::PayCoins(-50, true);
    EXPECT_EQ(player().ZelkFees, 50);
    player().ZelkFees = 20;
    // The balance is not checked here: 20 - 30 gives -10. BuyWithCoins, in contrast, refuses a
    // purchase when the coins fall short.
    StoreManager::PayCoins(30, false);
    EXPECT_EQ(player().ZelkFees, -10);
    EXPECT_TRUE(log().Contains("Coins: 30"));
}

TEST_F(StoreManagerTest, AStoreButtonBuysNothingUnlessTheControllerPointsAtAPanel) {
    LoadCatalog(std::string("Skellan"));
    // 1000 bucks are well above the price of 200, so only the missing panel can be what stops the
    // purchase.
    player().Bucks = 1000;
    store->BuyWithBucks("WoodBasic");
    Step(2);
    EXPECT_EQ(player().Bucks, 1000);
    EXPECT_EQ(player().Inventory.items.size(), 1u);
}

// The course-play scoring gives the set a round's handicap has won, with its gift message.
TEST_F(StoreManagerTest, ALowerHandicapWinsTheBrandsSetsWithOneGiftMessage) {
    struct Case {
        float last;
        float now;
        bool ownsQuorvel;
        std::size_t veltro, quorvel;  // clubs of each set owned afterwards
        int shown;                    // the gift's picture, -1 for no message
        const char* set;              // the set in use afterwards
    };
    // Going from 41 to 40 wins Veltro, so exactly 40 is low enough. Going from 41 to 19.5 passes
    // both limits and wins both sets, but only the message for Quorvel is shown. Going from 25 to
    // 20 gives no Veltro, because 25 was already below its limit, and no Quorvel, because it is
    // owned. A handicap that rises from 39 to 41 wins nothing.
    for (const Case& c : {Case{41.0f, 40.0f, false, 14, 0, 0, "Veltro"},
                          Case{41.0f, 19.5f, false, 14, 14, 1, "Quorvel"},
                          Case{25.0f, 20.0f, true, 0, 14, -1, "Basic"},
                          Case{39.0f, 41.0f, false, 0, 0, -1, "Basic"}}) {
        SCOPED_TRACE(std::to_string(c.last) + " -> " + std::to_string(c.now));
        server().Script(kStoreItems, SetRows({"Veltro", "Quorvel"}, -1));
        store->catalog.clear();
        store->LoadCatalog();
        // The gift takes its clubs from the catalogue, so the service's rows have to be there
        // before the scoring is called.
        ASSERT_TRUE(RunUntil([&] { return store->GetItem("QuorvelDrive") != nullptr; }));
        // The play panel's own gift message, closed again for each case.
        auto* gift = playPanel().gameObject().GetComponentInChildren<MenuGift>(true);
        ASSERT_NE(gift, nullptr);
        engine::SceneObject& giftObject = gift->gameObject();
        // The message object is shared by all the cases, so one left open would hide that the next
        // case shows none.
        giftObject.SetActive(false);
        ASSERT_NE(gift->message, nullptr);
        engine::SceneObject& message = gift->message->gameObject();
        player().Inventory = PlayerData::DefaultInventory();
        if (c.ownsQuorvel) {
            store->AcquireQuorvelSet(false);
        }
        // This has to follow the acquisition above, since acquiring a set also changes the
        // preferred one.
        world().prefs().SetString("PreferredClubSet", "Basic");
        // The gift depends on the step from the last handicap to the present one, so both are set
        // before the call.
        player().LastHandicap = c.last;
        player().Handicap = c.now;
        ScoreLogicGC::GiveClubSetGift();
        EXPECT_EQ(Owned("Veltro"), c.veltro);
        EXPECT_EQ(Owned("Quorvel"), c.quorvel);
        EXPECT_EQ(giftObject.activeSelf(), c.shown >= 0);
        if (c.shown >= 0) {
            // The picture and the text must name the same set: 0 goes with Veltro and the limit of
            // 40, 1 with Quorvel and the limit of 20.
            EXPECT_EQ(gift->imageSelector->GetSelectedIndex(), c.shown);
            EXPECT_EQ(message.GetComponent<engine::RichText>()->text(),
                      c.shown == 0
                          ? "YOUR HANDICAP IS UNDER 40.<br>YOU GOT THE VELTRO CLUB SET FROM STROMA!"
                          : "YOUR HANDICAP IS UNDER 20.<br>YOU GOT THE QUORVEL CLUB SET FROM "
                            "STROMA!");
        }
        if (!c.ownsQuorvel) {
            EXPECT_EQ(world().prefs().GetString("PreferredClubSet", ""), c.set);
        }
        Step(1);
    }
}

}  // namespace
