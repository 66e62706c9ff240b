/*
 * Holds the rules for a player's record: reading it from JSON, storing it in the preferences,
 * changing balances, and finding and equipping clubs. The inventory keeps the clubs in items,
 * while equipped holds indexes into that list, so the order of items must not change under it.
 * Club queries match the names stored in items against enum names, and a name's position in its
 * enum serves as level or set number. Equip ties these together: it finds the owned club, asks
 * CanEquip during a round, replaces the index of the same type, updates the round's objects and
 * saves on request.
 */
#include "account/PlayerData.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "account/ClubLevels.h"
#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "account/InventoryPanel.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

// Asks the current world each time instead of caching the store, so a change of world cannot leave
// a stale reference behind.
engine::Prefs& Store() {
    return engine::World::Current().prefs();
}

// Depends on the enum's numbering: course types are 4 to 7, and each has its counterpart 4 lower.
// Renumbering ClubType would break this test and both conversions below.
bool IsCourseType(ClubType type) {
    const int value = static_cast<int>(type);
    return value >= 4 && value <= 7;
}

bool IsPutter(ClubType type) {
    return type == ClubType::Putt || type == ClubType::ClassicPutt;
}

// The views do not own their text; they point into the enum's name table. The order is kept
// because callers use the position as a level number.
template <class E>
std::vector<std::string_view> NamesOf() {
    const auto& names = engine::EnumInfo<E>().names;
    return std::vector<std::string_view>(names.begin(), names.end());
}

// The match is exact, including case, and -1 stands for a name that is not in the list. Callers
// test for it before using the result as a row.
int PositionOf(const std::vector<std::string_view>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The club set of a course club, or -1 when its set names none.
int SetOf(std::string_view level2) {
    const auto set = EnumByExactName<ClubLevel2>(level2);
    return set ? static_cast<int>(*set) : -1;
}

}  // namespace

// The 0 in equipped is the index of the putter added just before, so a new player starts with that
// club in hand.
PlayerInventory PlayerData::DefaultInventory() {
    PlayerInventory inventory;
    inventory.items.emplace_back("Putt", "Basic", "", "");
    inventory.equipped.push_back(0);
    return inventory;
}

std::optional<std::string> PlayerData::ReadRecord(std::string_view json, PlayerData& out) {
    const engine::ParsedJson parsed = engine::ParseJson(json);
    if (!parsed) {
        return parsed.error;
    }
    // Everything is read into a separate record first, so an error at any point returns with out
    // untouched.
    PlayerData read;
    if (auto error = engine::FromJson(parsed.value, read)) {
        return error;
    }
    // The codec reads a nested record into the field's current value; a present inventory is
    // read on its own so that nothing of the default one survives.
    if (parsed.value.is_object()) {
        const auto inventory = parsed.value.find("Inventory");
        if (inventory != parsed.value.end() && !inventory->is_null()) {
            // Without this, a reply that sends items but leaves out equipped could keep the
            // default index 0, which would then point at whichever club was sent first.
            PlayerInventory own;
            if (auto error = engine::FromJson(*inventory, own)) {
                return "PlayerData.Inventory: " + *error;
            }
            read.Inventory = std::move(own);
        }
    }
    // These two flags describe the local copy, so the values out had before the read are kept
    // whatever the JSON says.
    read.UpdatePending = out.UpdatePending;
    read.isValid = out.isValid;
    out = std::move(read);
    return std::nullopt;
}

// ---- validity and flags ----

bool PlayerData::HasValidIds() const {
    // Both the nick and the user id must be filled in and differ from the unregistered marker; one
    // good value is not enough.
    return !Nick.empty() && !Userid.empty() && Nick != kUnregistered && Userid != kUnregistered;
}

void PlayerData::SetPending(bool pending) {
    UpdatePending = pending;
    // Writes this one flag and saves at once, without storing the rest of the record as
    // SaveToPrefs would.
    engine::Prefs& prefs = Store();
    prefs.SetInt("UpdatePending", pending ? 1 : 0);
    prefs.Save();
}

void PlayerData::RewardsData(const PlayerData& other) {
    Rewards = Rewards ? other.Rewards.value_or(Tarsel::Rewards{}) : Tarsel::Rewards{};
}

// ---- preferences ----

void PlayerData::SaveToPrefs() const {
    engine::Prefs& prefs = Store();
    // One commit: a kill during the save leaves the old record or the new one, never a mix.
    engine::Prefs::Batch batch(prefs);
    prefs.SetString("Userid", Userid);
    // Flags are stored as 1 or 0; LoadFromPrefsLeftHanded reads this one back by comparing with 1.
    prefs.SetInt("LeftHanded", LeftHanded ? 1 : 0);
    prefs.SetInt("Ruvazo", Ruvazo);
    prefs.SetInt("Bucks", Bucks);
    prefs.SetInt("ZelkFees", ZelkFees);
    prefs.SetFloat("Handicap", Handicap);
    prefs.SetInt("VoiceChatEnabled", VoiceChatEnabled ? 1 : 0);
    prefs.SetString("Inventory", engine::ToJsonText(Inventory));
    prefs.SetString("Rewards", engine::ToJsonText(Rewards));
    prefs.SetInt("UpdatePending", UpdatePending ? 1 : 0);
    prefs.Save();
    // Runs with each save, but does something only while no preferred set is stored.
    InitializeClubSet();
}

void PlayerData::InitializeClubSet() const {
    // A stored choice is never overwritten. Without one, the set is taken from an owned driver; a
    // player who owns none stores nothing, so the next save tries again.
    if (Store().HasKey("PreferredClubSet")) {
        return;
    }
    if (const auto driver = GetBestClub(ClubType::ClassicWood, "Drive")) {
        SavePreferredSet(driver->level2);
    }
}

void PlayerData::LoadFromPrefsLeftHanded() {
    // A missing key reads as 0 and so as right-handed.
    LeftHanded = Store().GetInt("LeftHanded", 0) == 1;
}

void PlayerData::InvalidatePlayer() {
    // Removes more keys than SaveToPrefs writes, such as Nick, Email and avatarUrl. A new key
    // belonging to the player has to be added here too, with the array size, or it would pass to
    // the next player on the device.
    static constexpr std::array<const char*, 18> keys{
        "Userid",           "Nick",         "Email",       "Age",           "Gender",
        "LeftHanded",       "Ruvazo",       "Bucks",       "ZelkFees",      "Handicap",
        "VoiceChatEnabled", "Inventory",    "Competition", "UpdatePending", "Rewards",
        "PreferredClubSet", "memberNumber", "avatarUrl"};
    engine::Prefs& prefs = Store();
    for (const char* key : keys) {
        prefs.DeleteKey(key);
    }
}

void PlayerData::SavePreferredSet(const std::string& set) {
    Store().SetString("PreferredClubSet", set);
}

std::string PlayerData::GetPreferredClubSet() {
    return Store().GetString("PreferredClubSet", kDefaultClubSet);
}

// ---- currencies ----

void PlayerData::AddCurrency(const std::string& name, std::int32_t quantity, bool saveToPrefs) {
    // The pointer lets one addition serve the three balances. It stays null for an unknown name,
    // which is logged and changes nothing.
    std::int32_t* balance = nullptr;
    if (name == "Bucks") {
        balance = &Bucks;
    } else if (name == "Ruvazo") {
        balance = &Ruvazo;
    } else if (name == "ZelkFees") {
        balance = &ZelkFees;
    }
    if (balance == nullptr) {
        engine::Log::Error("No existe el tipo de moneda: " + name);
        return;
    }
    *balance += quantity;
    // The currency name is also the preference key, so it has to match the key in SaveToPrefs.
    // Only this balance is written: 100 Bucks plus 50 stores 150 and leaves the other keys alone.
    if (saveToPrefs) {
        Store().SetInt(name, *balance);
    }
}

std::int32_t PlayerData::GetCashByCurrency(Currency currency) const {
    switch (currency) {
        case Currency::Bucks:
            return Bucks;
        case Currency::Ruvazo:
            return Ruvazo;
        case Currency::ZelkFees:
            return ZelkFees;
    }
    // Reached only for a value outside the enum, for example one cast from an integer.
    return 0;
}

void PlayerData::AddStoreItem(StoreManager::StoreItem& item, bool saveToPrefs) {
    // For a currency the level field carries the currency's name, and no club is added to the
    // inventory.
    if (item.type == "Currency") {
        AddCurrency(item.level, item.quantity, saveToPrefs);
        return;
    }
    // The item is the caller's own object, so the model set here is visible to the caller
    // afterwards.
    if (item.type == "Putt" && item.level == "Pro") {
        item.model = "Varrowline";
    }
    Inventory.AddItemNoDub(Item(item.type, item.level, item.level2, item.model));
    if (saveToPrefs) {
        SaveToPrefs();
    }
}

// ---- club queries ----

ClubType PlayerData::ZelkToClassic(ClubType type) {
    // Types 0 to 3 move up by 4, so 2 becomes 6; anything else, including a course type, comes
    // back unchanged. Applying it twice is therefore harmless.
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 3 ? static_cast<ClubType>(value + 4) : type;
}

ClubType PlayerData::ClubClassicToZelk(ClubType type) {
    return IsCourseType(type) ? static_cast<ClubType>(static_cast<int>(type) - 4) : type;
}

// The lists are built once and live for the rest of the program, so the returned reference stays
// valid. A name's index is the club's level and its row in the grids below. The four non-course
// types share one list.
const std::vector<std::string_view>& PlayerData::LevelNames(ClubType type) {
    static const std::vector<std::string_view> wood = NamesOf<ClassicWoodLevel>();
    static const std::vector<std::string_view> iron = NamesOf<ClassicIronLevel>();
    static const std::vector<std::string_view> pitch = NamesOf<ClassicPitchLevel>();
    static const std::vector<std::string_view> putt = NamesOf<ClassicPuttLevel>();
    static const std::vector<std::string_view> zelk = NamesOf<ClubLevel>();
    static const std::vector<std::string_view> none;
    switch (type) {
        case ClubType::ClassicWood:
            return wood;
        case ClubType::ClassicIron:
            return iron;
        case ClubType::ClassicPitch:
            return pitch;
        case ClubType::ClassicPutt:
            return putt;
        case ClubType::Wood:
        case ClubType::Iron:
        case ClubType::Pitch:
        case ClubType::Putt:
            return zelk;
    }
    return none;
}

PlayerData::ClassicClubs PlayerData::GetClassicClubDictionary(ClubType type) const {
    // Pairs a copy of each owned club of the type with its set number, in inventory order. Clubs
    // whose set name is unknown are left out, and a type that is not a course type gives an empty
    // list.
    ClassicClubs clubs;
    if (!IsCourseType(type)) {
        return clubs;
    }
    const std::string name = engine::EnumName(type);
    for (const Item& item : Inventory.items) {
        const int set = SetOf(item.level2);
        if (item.type == name && set >= 0) {
            clubs.emplace_back(item, set);
        }
    }
    return clubs;
}

std::optional<Item> PlayerData::GetPreferredClub(ClubType type, const std::string& level,
                                                 const std::string& set) const {
    const int wanted = SetOf(set);
    std::optional<Item> remembered;
    for (const auto& [item, itemSet] : GetClassicClubDictionary(type)) {
        if (item.level != level) {
            continue;
        }
        // Remembers the latest club of the right level while looking for the wanted set. If the
        // player owns the level in sets 0 and 2, in that order, asking for 0 returns the first,
        // while asking for 1 falls back to the one in set 2. An unknown set name gives -1, matches
        // nothing and so also ends in the fallback.
        remembered = item;
        if (itemSet == wanted) {
            return remembered;
        }
    }
    return remembered;
}

std::optional<Item> PlayerData::GetBestClub(ClubType type, const std::string& level) const {
    std::string set = GetPreferredClubSet();
    // During a round a set named by the game overrides the player's own preference; in the main
    // menu, or when the game names none, the preference stands.
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && !gm->mainMenu) {
        if (const GameInfo* game = gm->GetGameInfo(); game != nullptr && !game->clubSet.empty()) {
            set = game->clubSet;
        }
    }
    return GetPreferredClub(type, level, set);
}

std::optional<PlayerData::ClubGrid> PlayerData::GetAllClubs(ClubType type) {
    const ClubType course = ZelkToClassic(type);
    if (!IsCourseType(course)) {
        return std::nullopt;
    }
    const auto& levels = LevelNames(course);
    const auto& sets = engine::EnumInfo<ClubLevel2>().names;
    ClubGrid grid(levels.size() * kClubSets);
    for (std::size_t row = 0; row < levels.size(); ++row) {
        for (std::size_t column = 0; column < kClubSets; ++column) {
            // The grid is flat, with one row per level and one column per set. If kClubSets were
            // 3, row 2 and column 1 would be cell 7. GetClubs uses the same layout, so a cell
            // means the same club in both grids.
            grid[row * kClubSets + column] =
                Item(engine::EnumName(course), std::string(levels[row]), sets[column], "");
        }
    }
    return grid;
}

std::optional<PlayerData::ClubGrid> PlayerData::GetClubs(ClubType type) const {
    const ClubType course = ZelkToClassic(type);
    if (!IsCourseType(course)) {
        return std::nullopt;
    }
    const auto& levels = LevelNames(course);
    const std::string name = engine::EnumName(course);
    ClubGrid grid(levels.size() * kClubSets);
    for (const Item& item : Inventory.items) {
        const int row = PositionOf(levels, item.level);
        const int set = SetOf(item.level2);
        // Unknown levels and sets give -1 and are skipped before the index is computed. Cells of
        // clubs the player does not own keep their default value, and a later duplicate replaces
        // an earlier one. A set number must stay below kClubSets, or it would land in the next
        // row.
        if (item.type == name && row >= 0 && set >= 0) {
            grid[static_cast<std::size_t>(row * kClubSets + set)] = item;
        }
    }
    return grid;
}

std::optional<Item> PlayerData::GetEquippedClub(ClubType type) const {
    const std::string name = engine::EnumName(type);
    for (const std::int32_t index : Inventory.equipped) {
        const Item* item = Inventory.EquippedItem(index);
        // An index that resolves to no item is passed over. The first match is enough because
        // Equip removes the type's earlier index before adding a new one.
        if (item != nullptr && item->type == name) {
            return *item;
        }
    }
    return std::nullopt;
}

int PlayerData::GetClubLevel(ClubType type, const Item* item) {
    // Declared outside the branch because item may point into it until the last line. Without an
    // item the current player's equipped club is used; -1 means none is equipped or its level is
    // not in the type's list.
    std::optional<Item> equipped;
    if (item == nullptr) {
        if (PlayerManager* players = PlayerManager::instance()) {
            equipped = players->GetPlayerData().GetEquippedClub(type);
        }
        if (!equipped) {
            return -1;
        }
        item = &*equipped;
    }
    return PositionOf(LevelNames(type), item->level);
}

std::string PlayerData::GetClubSet() const {
    // Reports the set of the driver actually found, which can differ from the preferred set when
    // the player does not own a driver in it.
    const auto driver = GetBestClub(ClubType::ClassicWood, "Drive");
    return driver ? driver->level2 : std::string();
}

// ---- equipment ----

void PlayerData::Unequip(ClubType type, bool saveToPrefs) {
    UnequipType(engine::EnumName(type));
    if (saveToPrefs) {
        SaveToPrefs();
    }
}

void PlayerData::UnequipType(const std::string& typeName) {
    // Only entries of equipped are removed; items stays as it is, so the remaining indexes still
    // point at the same clubs. Indexes that resolve to nothing are kept.
    std::erase_if(Inventory.equipped, [&](std::int32_t index) {
        const Item* item = Inventory.EquippedItem(index);
        return item != nullptr && item->type == typeName;
    });
}

void PlayerData::Equip(const Item& item, bool saveToPrefs, bool force) {
    // The argument only describes a club; the owned entry is what gets equipped. A club the player
    // does not own changes nothing and is not saved either.
    const auto found = std::find_if(Inventory.items.begin(), Inventory.items.end(),
                                    [&](const Item& owned) { return owned.SameClub(item); });
    if (found == Inventory.items.end()) {
        return;
    }
    const auto index = static_cast<std::int32_t>(found - Inventory.items.begin());
    const auto type = EnumByExactName<ClubType>(found->type);
    GolfManager* gm = GolfManager::instance();
    // Outside a round there is no lie to check, so the club is equipped without asking CanEquip,
    // and only the ball shown by the club selector is updated.
    if (gm == nullptr || gm->mainMenu) {
        engine::Log::Warning("Equip " + std::to_string(index));
        UnequipType(found->type);
        Inventory.equipped.push_back(index);
        if (gm != nullptr && gm->clubSelector) {
            gm->clubSelector->UpdateBall(false);
        }
    } else if (type && (force || CanEquip(*type))) {
        // The inventory panel forces the best club of a type: the caller wants it equipped
        // whatever the lie.
        UnequipType(found->type);
        Inventory.equipped.push_back(index);
        // A copy, so the calls below do not depend on a reference into the inventory. By now
        // equipped already holds the new index, which the selector and the panel may read.
        const Item equipped = *found;
        if (gm->clubSelector) {
            gm->clubSelector->SelectClub(equipped, true, false);
        }
        if (gm->playerSetter) {
            gm->playerSetter->ballDistance =
                ClubsInfo::GetSetBallDistance(ClubsInfo::GetClubId(*type, equipped.level));
        }
        if (gm->inventoryPanel) {
            gm->inventoryPanel->UpdateLabels();
            gm->inventoryPanel->UpdatePanel();
        }
    }
    // Also reached when the round refused the club, so a requested save still takes place with the
    // equipment unchanged.
    if (saveToPrefs) {
        SaveToPrefs();
    }
}

void PlayerData::Equip(const std::optional<Item>& item, bool saveToPrefs, bool force) {
    if (item) {
        Equip(*item, saveToPrefs, force);
    }
}

void PlayerData::EquipCurrentType(ClubType type, bool saveToPrefs) {
    // In a round with course clubs a type from 0 to 3 stands for its course counterpart. The club
    // already equipped for that type is then equipped again, which brings the selector, ball
    // distance and panel in line with it, provided CanEquip allows it.
    ClubType t = type;
    GolfManager* gm = GolfManager::instance();
    if (!IsCourseType(type) && gm != nullptr && gm->HasClassicClubs()) {
        t = ZelkToClassic(type);
    }
    Equip(GetEquippedClub(t), saveToPrefs, false);
}

bool PlayerData::CanEquip(ClubType type) {
    GolfManager* gm = GolfManager::instance();
    // The restrictions below apply only in a round played with course clubs.
    if (gm == nullptr || gm->mainMenu || !gm->HasClassicClubs()) {
        return true;
    }
    const bool putter = IsPutter(type);
    // The order of the tests decides. In classic play a putter is always allowed and other clubs
    // only away from the green.
    if (gm->IsClassic()) {
        return putter || !GreenClubsCondition();
    }
    // A driving range with a hole set allows any club, so this must come before the green test,
    // which would otherwise leave only the putter.
    if (gm->IsDrivingRange() && gm->hole) {
        return true;
    }
    if (gm->ball && gm->ball->IsAtGreen()) {
        return putter;
    }
    // Off the green, the one refusal left is a putter on a driving range without a hole.
    return !(putter && gm->IsDrivingRange());
}

bool PlayerData::GreenClubsCondition() {
    // Asks the player setter for the position, while CanEquip asks the ball outside classic play.
    // Without a manager or setter the player does not count as being on the green.
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->playerSetter && gm->playerSetter->IsAtGreen();
}

std::string PlayerData::FormatHandicap(float handicap) {
    const std::string text = engine::Format("{0:0.#}", handicap);
    const std::size_t comma = text.find(',');
    // Only a text with exactly one comma is changed: "12,5" becomes 12, a point, and a 5 shown at
    // 70% size. Whole numbers and texts with a point or several commas are returned as formatted.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        return text;
    }
    return text.substr(0, comma) + ".<size=70%>" + text.substr(comma + 1);
}

}  // namespace Tarsel
