#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/Currency.h"
#include "account/Item.h"
#include "account/PlayerInventory.h"
#include "account/StoreManager.h"
#include "competition/Rewards.h"
#include "engine/net/Record.h"
#include "shot/ClubType.h"

namespace Tarsel {

// The local player's record: identity, handedness, the game currencies, the handicap, the clubs
// owned and equipped, and the tournament rewards. It also answers every question about clubs
// that the equipment panels, the store and the game logics ask.
struct PlayerData {
    static constexpr const char* kUnregistered = "unregistered";
    static constexpr float kInitialHandicap = 48.0f;
    static constexpr const char* kDefaultClubSet = "Basic";
    // Columns of a club grid: one per club set.
    static constexpr int kClubSets = 6;

    // Cells of a club grid, by (level position) * kClubSets + club set; empty where none.
    using ClubGrid = std::vector<std::optional<Item>>;
    // The course clubs of one type in inventory order, each with its club set.
    using ClassicClubs = std::vector<std::pair<Item, int>>;

    std::string Userid;
    std::string Nick = kUnregistered;
    std::string Email = kUnregistered;
    bool LeftHanded = false;
    std::int32_t Bucks = 0;
    std::int32_t ZelkFees = 0;
    float LastHandicap = kInitialHandicap;
    float Handicap = kInitialHandicap;
    std::int32_t Ruvazo = 0;
    bool VoiceChatEnabled = true;
    PlayerInventory Inventory = DefaultInventory();
    std::string LastConnect;
    std::optional<Tarsel::Rewards> Rewards = Tarsel::Rewards{};

    // The inventory of a new player: the basic target-shot putter, equipped.
    static PlayerInventory DefaultInventory();
    // Reads a record sent by the services: members missing from the JSON keep the values of a
    // new record, and a present inventory replaces the default one whole. On error `out` is
    // untouched and the error is returned.
    static std::optional<std::string> ReadRecord(std::string_view json, PlayerData& out);

    // ---- validity and flags ----
    bool HasValidIds() const;
    bool IsValid() const { return isValid && HasValidIds(); }
    void SetValid(bool valid) { isValid = valid; }
    bool IsPending() const { return UpdatePending; }
    // Also written to the preference store at once.
    void SetPending(bool pending);
    // Makes sure a rewards object exists (the tournament rewards pass the record itself).
    void RewardsData(const PlayerData& other);

    // ---- preferences ----
    void SaveToPrefs() const;
    // Stores the set of the best driver as the preferred set when none is stored yet.
    void InitializeClubSet() const;
    void LoadFromPrefsLeftHanded();
    // Deletes every key the record caches.
    static void InvalidatePlayer();
    static void SavePreferredSet(const std::string& set);
    static std::string GetPreferredClubSet();

    // ---- currencies ----
    // Adds to the balance named `name` ("Bucks", "Ruvazo", "ZelkFees"); a negative quantity
    // takes away, without a lower bound. Any other name is an error and changes nothing.
    void AddCurrency(const std::string& name, std::int32_t quantity, bool saveToPrefs);
    void Pay(const std::string& name, std::int32_t quantity) { AddCurrency(name, -quantity, true); }
    std::int32_t GetCashByCurrency(Currency currency) const;
    // A bought catalogue row: a currency pack adds to its currency, anything else becomes an
    // owned club (the Pro putter with its alignment-line model, which the row then carries).
    void AddStoreItem(StoreManager::StoreItem& item, bool saveToPrefs);

    // ---- club queries ----
    // Target-shot club types 0-3 to the course types 4-7 and back; other values pass.
    static ClubType ZelkToClassic(ClubType type);
    static ClubType ClubClassicToZelk(ClubType type);
    // The course clubs of a course type (none for other types); clubs whose set names no club
    // set are left out.
    ClassicClubs GetClassicClubDictionary(ClubType type) const;
    // The owned club of that level in `set`, else the last owned one of that level in another
    // set, else none.
    std::optional<Item> GetPreferredClub(ClubType type, const std::string& level,
                                         const std::string& set) const;
    // GetPreferredClub in the preferred set, or in the game's club set during a game.
    std::optional<Item> GetBestClub(ClubType type, const std::string& level) const;
    // Every club of the type (target-shot types are taken as their course type), one per cell.
    static std::optional<ClubGrid> GetAllClubs(ClubType type);
    // The owned clubs of the type in their cells; a later equal club overwrites an earlier one.
    std::optional<ClubGrid> GetClubs(ClubType type) const;
    // The first equipped item of the type, in the order of equipping.
    std::optional<Item> GetEquippedClub(ClubType type) const;
    // The position of the item's level in its type's level table; with no item, that of the
    // current player's equipped club of the type; -1 without one or for an unknown level.
    static int GetClubLevel(ClubType type, const Item* item = nullptr);
    // The set of the best driver; empty without one.
    std::string GetClubSet() const;
    // The level names of a type, in grid row order (course types; target-shot types: ClubLevel).
    static const std::vector<std::string_view>& LevelNames(ClubType type);

    // ---- equipment ----
    void Unequip(ClubType type, bool saveToPrefs);
    // Equips the owned club with the same type, level and set as `item` (the model does not
    // matter). During a game only when the club type may be equipped now, unless `force`.
    void Equip(const Item& item, bool saveToPrefs, bool force);
    void Equip(const std::optional<Item>& item, bool saveToPrefs, bool force);
    void EquipCurrentType(ClubType type, bool saveToPrefs);
    // Whether a club type may be equipped in the current lie.
    static bool CanEquip(ClubType type);
    // The local player rig stands on the green.
    static bool GreenClubsCondition();

    // The handicap with at most one decimal; in a decimal-comma culture the decimal is written
    // smaller behind a point.
    static std::string FormatHandicap(float handicap);

private:
    void UnequipType(const std::string& typeName);

    bool UpdatePending = false;
    bool isValid = false;
};
ENGINE_RECORD(PlayerData, Userid, Nick, Email, LeftHanded, Bucks, ZelkFees, LastHandicap, Handicap,
              Ruvazo, VoiceChatEnabled, Inventory, LastConnect, Rewards);

}  // namespace Tarsel
