#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/Currency.h"
#include "account/DebugCanvasStore.h"
#include "account/InventoryPanel.h"
#include "account/StoreInfo.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "platform/MainMenu.h"
#include "platform/MenuBase.h"

namespace engine {
class AudioClip;
}

namespace Tarsel {

// The store of game currencies: the catalogue by SKU, the purchases of the store screens, the
// club sets bought or won, and the ZelkFees the rest of the game takes and awards.
//
// The economy is the client's: the services have no purchase call, so a purchase changes the
// record here and the record is uploaded as the game holds it (as every balance is).
class StoreManager : public SingletonComponent<StoreManager> {
public:
    // A row of the catalogue: a club, a club set or a pack of a currency (`level` names the
    // currency), with its price in each currency (-1: not sold for it).
    struct StoreItem {
        std::string sku;
        std::string type;
        std::string level;
        std::string level2;
        std::string model;
        std::int32_t quantity = 0;
        std::array<std::int32_t, 3> price{-1, -1, -1};

        StoreItem() = default;
        StoreItem(std::string sku_, std::string type_, std::string level_, std::string level2_,
                  std::string model_, std::int32_t quantity_, std::int32_t bucks,
                  std::int32_t ruvazo, std::int32_t zelkFees)
            : sku(std::move(sku_)),
              type(std::move(type_)),
              level(std::move(level_)),
              level2(std::move(level2_)),
              model(std::move(model_)),
              quantity(quantity_),
              price{bucks, ruvazo, zelkFees} {}
    };

    // The club sets sold or won as a whole, used by name.
    static constexpr const char* VELTROSET = "VELTROSET";
    static constexpr const char* QUORVELSET = "QUORVELSET";
    static constexpr const char* SKELLANSET = "SKELLANSET";
    static constexpr const char* ORVINDSET = "ORVINDSET";
    static constexpr const char* MARLOCKSET = "MARLOCKSET";

    engine::Ref<InventoryPanel> inventoryPanel;
    // The store screen that is open; set and cleared by the screen.
    engine::Ref<MenuBase> currentStore;
    engine::Ref<StoreInfo> coinsPanel;
    engine::Ref<MenuBase> noBucksEnough;
    engine::Ref<MenuBase> noRuvazoEnough;
    engine::Ref<MenuBase> noCoinsMessage;
    engine::Ref<DebugCanvasStore> debug;
    std::shared_ptr<engine::AudioClip> payCoins;
    std::shared_ptr<engine::AudioClip> getCoins;
    engine::Ref<MainMenu> mainMenu;
    std::map<std::string, StoreItem> catalog;
    std::optional<StoreItem> currentItem;

    void Start() override;

    // The rows built in, in the catalogue's order.
    static std::vector<StoreItem> BuiltInRows();
    // Builds the built-in rows and asks the service for the rest.
    void LoadCatalog();
    const StoreItem* GetItem(const std::string& sku) const;

    // Button targets: only while the controller points at a panel.
    void BuyWithBucks(const std::string& sku);
    void BuyWithRuvazo(const std::string& sku);
    void BuyWithZelkFees(const std::string& sku);
    void BuyWithCoins(const std::string& sku);
    void BuyProduct(const std::string& sku, Currency currency);
    void AcquireProduct(const StoreItem& item, Currency currency);
    void AcquireClubSet(const std::string& sku, const std::string& currency);

    // Unless `equip`, adds the set's 14 clubs; then makes it the preferred set.
    void AcquireVeltroSet(bool equip);
    void AcquireQuorvelSet(bool equip);
    void AcquireSkellanSet(bool equip);
    void AcquireOrvindSet(bool equip);
    void AcquireMarlockSet(bool equip);
    void EquipBasicSet();
    void AcquireMultipleInternal(const std::vector<std::string>& skus);
    void EquipMultipleInternal(const std::string& set);
    // Every SKU's club is owned; a SKU outside the catalogue counts as not owned.
    bool IsOwnedMultiple(const std::vector<std::string>& skus) const;

    // The 14 SKUs of a club set's course clubs.
    static std::vector<std::string> GetSetList(const std::string& set);
    static std::vector<std::string> GetVeltroSetList() { return GetSetList("Veltro"); }
    static std::vector<std::string> GetQuorvelSetList() { return GetSetList("Quorvel"); }
    static std::vector<std::string> GetSkellanSetList() { return GetSetList("Skellan"); }
    static std::vector<std::string> GetOrvindSetList() { return GetSetList("Orvind"); }
    static std::vector<std::string> GetMarlockSetList() { return GetSetList("Marlock"); }

    // Pays `quantity` ZelkFees coins (a negative quantity awards coins) and saves the record;
    // without a store in the scene it still pays, silently.
    static void PayCoins(std::int32_t quantity, bool playSound);
    void PlayCoinsAudio();
    void UpdatePanels();

private:
    void AcquireSet(const std::string& set, bool equip);
    void Pay(Currency currency, std::int32_t price, bool playSound);
    void PlayPaySound(std::int32_t quantity);
    void Debug(const std::string& text);
};

}  // namespace Tarsel
