/*
 * Loads the catalogue, sells from it and updates the player's record. Start fills the catalogue
 * with the built-in rows and then asks the service for more. A purchase goes from a BuyWith method
 * into BuyProduct, which checks price and balance, hands the goods over through AcquireProduct or
 * AcquireClubSet, and then calls Pay. currentItem carries the chosen row between these steps and
 * is empty again whenever BuyProduct returns. Pay saves the record and refreshes the panels
 * through UpdatePanels.
 */
#include "account/StoreManager.h"

#include <algorithm>
#include <string>

#include "account/DebugCanvasStore.h"
#include "account/InventoryPanel.h"
#include "account/Item.h"
#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreDB.h"
#include "account/StoreInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/MainMenu.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "shot/ControllerSelector.h"
#include "social/EventsDB.h"

namespace Tarsel {

namespace {

// BuyProduct turns away negative prices, while 0 is a real price: PuttBasic costs 0 Bucks.
constexpr int kNotSold = -1;

// Logs the missing manager under the caller's name and returns null, so callers need only check
// and leave.
PlayerManager* Players(const char* place) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        engine::Log::Error(std::string(place) + ": no player manager");
    }
    return players;
}

}  // namespace

// Columns follow the StoreItem constructor: SKU, type, level, level2, model, quantity, then the
// prices in Bucks, Ruvazo and ZelkFees. ZelkFees25 thus gives 25 ZelkFees for 20 Bucks or 1000
// Ruvazo and cannot be bought with ZelkFees, while the three sets are sold for 200 ZelkFees alone.
std::vector<StoreManager::StoreItem> StoreManager::BuiltInRows() {
    const int n = kNotSold;
    return {
        {SKELLANSET, "Set", "", "Skellan", "", 1, n, n, 200},
        {ORVINDSET, "Set", "", "Orvind", "", 1, n, n, 200},
        {MARLOCKSET, "Set", "", "Marlock", "", 1, n, n, 200},
        {"WoodBasic", "Wood", "Basic", "", "", 1, 200, 2000, n},
        {"WoodSpecial", "Wood", "Special", "", "", 1, 300, 3000, n},
        {"WoodXtra", "Wood", "Xtra", "", "", 1, 600, 6000, n},
        {"WoodPro", "Wood", "Pro", "", "", 1, 1200, 12000, n},
        {"IronBasic", "Iron", "Basic", "", "", 1, 150, 1500, n},
        {"IronSpecial", "Iron", "Special", "", "", 1, 200, 2000, n},
        {"IronXtra", "Iron", "Xtra", "", "", 1, 400, 4000, n},
        {"IronPro", "Iron", "Pro", "", "", 1, 800, 8000, n},
        {"PitchBasic", "Pitch", "Basic", "", "", 1, 100, 1000, n},
        {"PitchSpecial", "Pitch", "Special", "", "", 1, 150, 1500, n},
        {"PitchXtra", "Pitch", "Xtra", "", "", 1, 300, 3000, n},
        {"PitchPro", "Pitch", "Pro", "", "", 1, 600, 6000, n},
        {"PuttBasic", "Putt", "Basic", "", "", 1, 0, 0, n},
        {"PuttSpecial", "Putt", "Special", "", "", 1, 150, 1500, n},
        {"PuttXtra", "Putt", "Xtra", "", "", 1, 300, 3000, n},
        {"PuttPro", "Putt", "Pro", "", "", 1, 600, 6000, n},
        {"ZelkFees10", "Currency", "ZelkFees", "", "", 10, 10, 500, n},
        {"ZelkFees25", "Currency", "ZelkFees", "", "", 25, 20, 1000, n},
        {"ZelkFees50", "Currency", "ZelkFees", "", "", 50, 30, 1500, n},
        {"ZelkFees100", "Currency", "ZelkFees", "", "", 100, 50, 2500, n},
        {"ZelkFees200", "Currency", "ZelkFees", "", "", 200, 70, 3500, n},
    };
}

// Builds each SKU as set name plus club, so "Skellan" and "Iron7" give "SkellanIron7". These SKUs
// are not among the built-in rows; they reach the catalogue through the service's reply, whose ids
// must be spelled the same way.
std::vector<std::string> StoreManager::GetSetList(const std::string& set) {
    std::vector<std::string> skus;
    for (const char* club : {"Drive", "Wood3", "Wood5", "Iron3", "Iron4", "Iron5", "Iron6", "Iron7",
                             "Iron8", "Iron9", "LW", "PW", "SW", "BasicPutt"}) {
        skus.push_back(set + club);
    }
    return skus;
}

void StoreManager::Start() {
    LoadCatalog();
}

void StoreManager::LoadCatalog() {
    // The returned vector lives until the loop ends, so its rows can be moved out. emplace leaves
    // an existing key alone, so a second load does not replace rows.
    for (StoreItem& row : BuiltInRows()) {
        catalog.emplace(row.sku, std::move(row));
    }
    // The reply may arrive after this store is gone, so the callback tests its Ref before touching
    // the catalogue.
    engine::Ref<StoreManager> self = this;
    StoreDB::GetStoreItems("All", [self](const Response& response, const StoreItemList& list) {
        if (!self) {
            return;
        }
        // On failure the catalogue stays as it is, with the built-in rows still on sale.
        if (!response.IsOk()) {
            engine::Log::Warning("There was an error recovering items from the database");
            return;
        }
        // A service row becomes a single item priced in Bucks: a price of 40 is stored as {40, -1,
        // -1}, so the other two currencies are refused.
        for (const Tarsel::StoreItem& row : list.rows) {
            if (row.id.empty()) {
                engine::Log::Warning("Store row without an id skipped");
                continue;
            }
            // The built-in rows and the first row of an id stay.
            self->catalog.emplace(row.id, StoreItem(row.id, row.type, row.level, row.level2,
                                                    row.model, 1, row.price, kNotSold, kNotSold));
        }
    });
}

// The pointer refers into the map. Later insertions do not invalidate it, but erasing the row
// would; code here that keeps a row copies it.
const StoreManager::StoreItem* StoreManager::GetItem(const std::string& sku) const {
    const auto found = catalog.find(sku);
    return found != catalog.end() ? &found->second : nullptr;
}

void StoreManager::BuyWithBucks(const std::string& sku) {
    if (ControllerSelector::IsInteractingUI()) {
        BuyProduct(sku, Currency::Bucks);
    }
}

void StoreManager::BuyWithRuvazo(const std::string& sku) {
    if (ControllerSelector::IsInteractingUI()) {
        BuyProduct(sku, Currency::Ruvazo);
    }
}

void StoreManager::BuyWithZelkFees(const std::string& sku) {
    if (ControllerSelector::IsInteractingUI()) {
        BuyProduct(sku, Currency::ZelkFees);
    }
}

// Takes the same path as BuyWithZelkFees, including its check of the controller.
void StoreManager::BuyWithCoins(const std::string& sku) {
    BuyWithZelkFees(sku);
}

// Refuses in order: unknown SKU, currency it is not sold for, no player manager, too little money.
// Past these checks the goods are added first and paid for last. Unlike the BuyWith methods, it
// does not ask whether the controller is on a panel.
void StoreManager::BuyProduct(const std::string& sku, Currency currency) {
    const StoreItem* row = GetItem(sku);
    if (row == nullptr) {
        const std::string text = "Item " + sku + " no existe";
        engine::Log::Warning(text);
        Debug(text);
        currentItem.reset();
        return;
    }
    // Must be set before the acquire methods run: they read the row from here for the record and
    // the purchase event.
    currentItem = *row;
    // The enum value is the index, so Currency must keep the order of the price array: Bucks 0,
    // Ruvazo 1, ZelkFees 2.
    const std::int32_t price = row->price[static_cast<std::size_t>(currency)];
    if (price < 0) {
        currentItem.reset();
        return;
    }
    PlayerManager* players = Players("BuyProduct");
    if (players == nullptr) {
        currentItem.reset();
        return;
    }
    const std::string currencyName = engine::EnumName(currency);
    // An exact balance is enough: at a price of 200, a balance of 200 passes and 199 is refused.
    if (players->GetPlayerData().GetCashByCurrency(currency) < price) {
        engine::Log::Info("No hay suficientes monedas: " + currencyName);
        // Whatever is neither ZelkFees nor Ruvazo falls to the Bucks screen. If the screen or the
        // menu manager is missing, the refusal is only logged.
        const engine::Ref<MenuBase>& screen = currency == Currency::ZelkFees ? noCoinsMessage
                                              : currency == Currency::Ruvazo ? noRuvazoEnough
                                                                             : noBucksEnough;
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && screen) {
            menus->Open(*screen);
        }
        currentItem.reset();
        return;
    }
    engine::Log::Warning(engine::Format("Buying {0} at {1}", sku, price));
    // A copy, because the acquire methods clear currentItem while the row passed to them is still
    // in use.
    const StoreItem bought = *currentItem;
    if (bought.type == "Set") {
        AcquireClubSet(sku, currencyName);
    } else {
        AcquireProduct(bought, currency);
    }
    engine::Log::Info("Compra OK");
    // Uses the local price, since currentItem is already empty here. The sound follows the price,
    // so a free item plays the getCoins clip.
    Pay(currency, price, true);
    currentItem.reset();
}

// Adds one item or currency pack to the record, saves it and registers the purchase. It takes no
// money; BuyProduct does that afterwards.
void StoreManager::AcquireProduct(const StoreItem& item, Currency currency) {
    Debug("AcquireProduct");
    if (item.type == "Currency") {
        PlayCoinsAudio();
    }
    PlayerManager* players = Players("AcquireProduct");
    if (players == nullptr) {
        return;
    }
    // The current purchase takes precedence over the argument, which serves calls made outside
    // BuyProduct. Either way it is a copy, so the catalogue's row is not handed to AddStoreItem.
    StoreItem row = currentItem ? *currentItem : item;
    players->GetPlayerData().AddStoreItem(row, true);
    UpdatePanels();
    players->SaveData(nullptr);
    EventsDB::RegisterPurchase("buy", engine::EnumName(currency), row.sku, row.quantity);
    currentItem.reset();
}

// Picks the set by its SKU and passes equip as false, which adds the clubs as well as making the
// set preferred.
void StoreManager::AcquireClubSet(const std::string& sku, const std::string& currency) {
    engine::Log::Warning("Acquire club set " + sku);
    if (sku == VELTROSET) {
        AcquireVeltroSet(false);
    } else if (sku == QUORVELSET) {
        AcquireQuorvelSet(false);
    } else if (sku == SKELLANSET) {
        AcquireSkellanSet(false);
    } else if (sku == ORVINDSET) {
        AcquireOrvindSet(false);
    } else if (sku == MARLOCKSET) {
        AcquireMarlockSet(false);
    }
    // Outside BuyProduct there may be no current row; the event then carries the given SKU and a
    // quantity of 0.
    const std::int32_t quantity = currentItem ? currentItem->quantity : 0;
    const std::string product = currentItem ? currentItem->sku : sku;
    EventsDB::RegisterPurchase("buy", currency, product, quantity);
    currentItem.reset();
}

// The clubs go into the inventory first, so the panel refresh made by EquipMultipleInternal comes
// after the change.
void StoreManager::AcquireSet(const std::string& set, bool equip) {
    if (!equip) {
        AcquireMultipleInternal(GetSetList(set));
    }
    EquipMultipleInternal(set);
}

// The name passed on serves twice, as the prefix of the club SKUs and as the saved preferred set,
// so both uses depend on its spelling.
void StoreManager::AcquireVeltroSet(bool equip) {
    AcquireSet("Veltro", equip);
}

void StoreManager::AcquireQuorvelSet(bool equip) {
    AcquireSet("Quorvel", equip);
}

void StoreManager::AcquireSkellanSet(bool equip) {
    AcquireSet("Skellan", equip);
}

void StoreManager::AcquireOrvindSet(bool equip) {
    AcquireSet("Orvind", equip);
}

void StoreManager::AcquireMarlockSet(bool equip) {
    AcquireSet("Marlock", equip);
}

// Only changes the preference; no clubs are added.
void StoreManager::EquipBasicSet() {
    EquipMultipleInternal("Basic");
}

// Adds the clubs the catalogue knows and passes over the rest without a message.
void StoreManager::AcquireMultipleInternal(const std::vector<std::string>& skus) {
    PlayerManager* players = Players("AcquireMultipleInternal");
    if (players == nullptr) {
        return;
    }
    PlayerData& pd = players->GetPlayerData();
    for (const std::string& sku : skus) {
        if (const StoreItem* row = GetItem(sku)) {
            StoreItem copy = *row;
            pd.AddStoreItem(copy, false);
        }
    }
    // Saved and sent once after the loop, so one write and one upload cover the whole list.
    pd.SaveToPrefs();
    PlayerDB::SetInventory(pd.Userid, pd.Inventory);
}

// The preference is saved before the refreshes, so a panel that reads it finds the new set.
void StoreManager::EquipMultipleInternal(const std::string& set) {
    PlayerData::SavePreferredSet(set);
    UpdatePanels();
    if (mainMenu) {
        mainMenu->UpdateClubSet();
    }
}

// Compares by type, level, level2 and model, not by SKU: WoodPro is looked up as "Wood", "Pro" and
// two empty fields. An empty list counts as owned once there is a player manager; without one the
// answer is false and nothing is logged.
bool StoreManager::IsOwnedMultiple(const std::vector<std::string>& skus) const {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return false;
    }
    const PlayerInventory& inventory = players->GetPlayerData().Inventory;
    return std::all_of(skus.begin(), skus.end(), [&](const std::string& sku) {
        const StoreItem* row = GetItem(sku);
        return row != nullptr &&
               inventory.IsOwned(Item(row->type, row->level, row->level2, row->model));
    });
}

// With a store in the scene this goes through Pay, which also refreshes the panels and can play a
// sound. The fallback does neither, so playSound has no effect there.
void StoreManager::PayCoins(std::int32_t quantity, bool playSound) {
    if (StoreManager* store = instance()) {
        store->Pay(Currency::ZelkFees, quantity, playSound);
        return;
    }
    PlayerManager* players = Players("PayCoins");
    if (players == nullptr) {
        return;
    }
    // The name must match what EnumName gives for Currency::ZelkFees, which Pay passes in the same
    // place.
    players->GetPlayerData().Pay("ZelkFees", quantity);
    players->SaveData(nullptr);
    engine::Log::Warning("Coins: " + std::to_string(quantity));
}

// Makes no balance check of its own; BuyProduct compares balance and price before it gets here. A
// negative price is an award.
void StoreManager::Pay(Currency currency, std::int32_t price, bool playSound) {
    PlayerManager* players = Players("Pay");
    if (players == nullptr) {
        return;
    }
    players->GetPlayerData().Pay(engine::EnumName(currency), price);
    players->SaveData(nullptr);
    if (currency == Currency::ZelkFees) {
        engine::Log::Warning("Coins: " + std::to_string(price));
    }
    if (playSound) {
        PlayPaySound(price);
    }
    UpdatePanels();
}

void StoreManager::PlayPaySound(std::int32_t quantity) {
    auto* source = GetComponent<engine::AudioSource>();
    // 1 or more is a payment and plays payCoins; 0 and negative amounts play getCoins, so an award
    // of -50 sounds like coins received.
    const auto& clip = quantity >= 1 ? payCoins : getCoins;
    if (source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}

void StoreManager::PlayCoinsAudio() {
    auto* source = GetComponent<engine::AudioSource>();
    if (source != nullptr && getCoins) {
        source->PlayOneShot(getCoins);
    }
}

// Each panel is optional; currentStore is empty while no store screen is open.
void StoreManager::UpdatePanels() {
    if (inventoryPanel) {
        inventoryPanel->UpdatePanel();
    }
    if (coinsPanel) {
        coinsPanel->UpdatePanel();
    }
    if (currentStore) {
        currentStore->UpdatePanel();
    }
}

void StoreManager::Debug(const std::string& text) {
    if (debug) {
        debug->SetText(text);
    }
}

}  // namespace Tarsel
