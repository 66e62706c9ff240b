#include "account/PlayerData.h"

#include "account/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

engine::Prefs& Store() {
    return engine::World::Current().prefs();
}

}  // namespace

bool PlayerData::HasValidIds() const {
    return !Nick.empty() && !Userid.empty() && Nick != kUnregistered && Userid != kUnregistered;
}

void PlayerData::SetPending(bool pending) {
    updatePending_ = pending;
    Store().SetInt("UpdatePending", pending ? 1 : 0);
}

void PlayerData::SaveToPrefs() const {
    engine::Prefs& prefs = Store();
    prefs.SetString("Userid", Userid);
    prefs.SetInt("LeftHanded", LeftHanded ? 1 : 0);
    prefs.SetInt("Ruvazo", Ruvazo);
    prefs.SetInt("Bucks", Bucks);
    prefs.SetInt("ZelkFees", ZelkFees);
    prefs.SetFloat("Handicap", Handicap);
    prefs.SetInt("VoiceChatEnabled", VoiceChatEnabled ? 1 : 0);
    prefs.SetInt("UpdatePending", updatePending_ ? 1 : 0);
}

std::string PlayerData::GetPreferredClubSet() const {
    return Store().GetString("PreferredClubSet", kDefaultClubSet);
}

void PlayerData::SavePreferredSet(const std::string& set) const {
    Store().SetString("PreferredClubSet", set);
}

void PlayerData::AddCurrency(const std::string& name, std::int32_t quantity, bool saveToPrefs) {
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
    return 0;
}

}  // namespace Tarsel
