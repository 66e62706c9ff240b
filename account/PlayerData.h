#pragma once

#include <cstdint>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

enum class Currency;

// The local player's record: identity, handedness, the game currencies and the handicap.
struct PlayerData {
    static constexpr const char* kUnregistered = "unregistered";
    static constexpr float kInitialHandicap = 48.0f;
    static constexpr const char* kDefaultClubSet = "Basic";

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
    std::string LastConnect;

    bool HasValidIds() const;
    bool IsValid() const { return isValid_ && HasValidIds(); }
    void SetValid(bool valid) { isValid_ = valid; }
    bool IsPending() const { return updatePending_; }
    void SetPending(bool pending);

    // Writes the record's keys to the preference store.
    void SaveToPrefs() const;
    std::string GetPreferredClubSet() const;
    void SavePreferredSet(const std::string& set) const;

    // Adds to the balance named `name` ("Bucks", "Ruvazo", "ZelkFees"); a negative quantity
    // takes away. Any other name is an error and changes nothing.
    void AddCurrency(const std::string& name, std::int32_t quantity, bool saveToPrefs);
    void Pay(const std::string& name, std::int32_t quantity) { AddCurrency(name, -quantity, true); }
    std::int32_t GetCashByCurrency(Currency currency) const;

private:
    bool updatePending_ = false;
    bool isValid_ = false;
};
ENGINE_RECORD(PlayerData, Userid, Nick, Email, LeftHanded, Bucks, ZelkFees, LastHandicap, Handicap,
              Ruvazo, VoiceChatEnabled, LastConnect);

}  // namespace Tarsel
