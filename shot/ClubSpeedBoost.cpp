/*
 * Keeps a percentage per club and a real-speed switch in one record, stored as JSON in the
 * preferences, and shows the selected club's share of it on a panel. Lookups and edits go through
 * StoredBoost, which loads the record when it is missing; edits then write the whole record back.
 * Real speed overrides the percentages without erasing them, so they can be restored. The panel
 * hides itself when no club is selected or the physics version is not above zero.
 */
#include "shot/ClubSpeedBoost.h"

#include <algorithm>
#include <cmath>

#include "account/ClubSelector.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/NumberInput.h"
#include "round/GolfManager.h"
#include "shot/Club.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

// ---- the record --------------------------------------------------------------------------------

std::vector<std::int32_t> ClubSpeedBoostData::DefaultBoosts() {
    std::vector<std::int32_t> boosts(kClubs, 160);
    // The putter has the last club id, so the last entry is its own; a club added after it would
    // take over this value.
    boosts.back() = 100;
    return boosts;
}

engine::Json ClubSpeedBoostData::ToJson() const {
    engine::Json json;
    json["realSpeed"] = realSpeed;
    json["boosts"] = boosts;
    return json;
}

std::optional<ClubSpeedBoostData> ClubSpeedBoostData::FromJson(const std::string& text,
                                                               std::string& error) {
    const engine::ParsedJson parsed = engine::ParseJson(text);
    if (!parsed) {
        error = parsed.error;
        return std::nullopt;
    }
    const engine::Json& json = parsed.value;
    if (!json.is_object() || !json.contains("realSpeed") || !json["realSpeed"].is_boolean()) {
        error = "realSpeed is not a boolean";
        return std::nullopt;
    }
    if (!json.contains("boosts") || !json["boosts"].is_array() || json["boosts"].size() != kClubs) {
        error = "boosts is not a list of " + std::to_string(kClubs) + " percentages";
        return std::nullopt;
    }
    ClubSpeedBoostData data;
    data.realSpeed = json["realSpeed"].get<bool>();
    for (std::size_t i = 0; i < kClubs; ++i) {
        const engine::Json& value = json["boosts"][i];
        // The range is tested on the 64-bit value, before the narrowing below. A number too big
        // for 32 bits is thus refused instead of wrapping into the permitted range.
        if (!value.is_number_integer() || value.get<std::int64_t>() < kMinBoost ||
            value.get<std::int64_t>() > kMaxBoost) {
            error = "boost " + std::to_string(i) + " is not a percentage from " +
                    std::to_string(kMinBoost) + " to " + std::to_string(kMaxBoost);
            return std::nullopt;
        }
        data.boosts[i] = static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    return data;
}

// ---- the bar -----------------------------------------------------------------------------------

void SwingForceSelector::SetValue(float v) {
    value = std::clamp(v, minValue, maxValue);
    // An empty range gives a share of 0 instead of a division by zero.
    const float share = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    const float lit = share * static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i]) {
            // A partly reached dot is lit too: with ten dots and a range of 0 to 100, 45 gives
            // 4.5, which lights the dots with index 0 to 4.
            dots[i]->SetColor(lit > static_cast<float>(i) ? activeColor : inactiveColor);
        }
    }
    if (txtValue) {
        txtValue->SetText(std::to_string(static_cast<int>(std::lround(value))) + "%");
    }
}

// ---- the store ---------------------------------------------------------------------------------

ClubSpeedBoostData& ClubSpeedBoost::UpdateData() {
    // Reading replaces the record in memory, so a change that has not been saved is lost here.
    const std::string text = world().prefs().GetString(prefsKey, "");
    if (text.empty()) {
        data = ClubSpeedBoostData{};
        SaveData();
        return *data;
    }
    std::string error;
    std::optional<ClubSpeedBoostData> read = ClubSpeedBoostData::FromJson(text, error);
    if (!read) {
        engine::Log::Error("ClubSpeedBoost: the stored record is damaged (" + error +
                           "); the default is used");
        // The default goes into memory only. The damaged text stays in the store until something
        // calls SaveData.
        read = ClubSpeedBoostData{};
    }
    data = std::move(read);
    return *data;
}

std::string ClubSpeedBoost::SaveData() {
    if (!data) {
        data = ClubSpeedBoostData{};
    }
    const std::string text = engine::DumpJson(data->ToJson());
    world().prefs().SetString(prefsKey, text);
    return text;
}

int ClubSpeedBoost::StoredBoost(int id) {
    // Whatever the id, data is filled when this returns. The callers rely on that and dereference
    // data without a test of their own. An id outside the table costs a fresh read of the store
    // before it is turned down.
    if (!data || id < 0 || static_cast<std::size_t>(id) >= data->boosts.size()) {
        UpdateData();
    }
    if (id < 0 || static_cast<std::size_t>(id) >= data->boosts.size()) {
        // No such club: no help.
        return 100;
    }
    return data->boosts[static_cast<std::size_t>(id)];
}

int ClubSpeedBoost::GetClubSpeedBoost(int id) {
    // This call comes first because it loads the record that the next line reads; with real speed
    // on, its result is dropped.
    const int stored = StoredBoost(id);
    return data->realSpeed ? 100 : stored;
}

int ClubSpeedBoost::GetClubSpeedBoost() {
    const Club* club = SelectedClub();
    return club != nullptr ? GetClubSpeedBoost(static_cast<int>(club->clubId)) : 100;
}

int ClubSpeedBoost::GetValueForClub(const Club& club) {
    // Takes the value from the store and not from memory, so an edit must be saved before it shows
    // up here.
    UpdateData();
    return GetClubSpeedBoost(static_cast<int>(club.clubId));
}

void ClubSpeedBoost::SetValueForClub(const Club& club, int value) {
    const int id = static_cast<int>(club.clubId);
    // Called for its side effect: it loads a missing record, so that the edit changes one entry
    // and the save keeps the other clubs' values.
    StoredBoost(id);
    if (id < 0 || static_cast<std::size_t>(id) >= data->boosts.size()) {
        return;
    }
    data->boosts[static_cast<std::size_t>(id)] =
        std::clamp(value, ClubSpeedBoostData::kMinBoost, ClubSpeedBoostData::kMaxBoost);
    SaveData();
}

// ---- the panel ---------------------------------------------------------------------------------

Club* ClubSpeedBoost::SelectedClub() {
    const GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->clubSelector || !gm->clubSelector->clubSelected) {
        return nullptr;
    }
    return gm->clubSelector->GetSelectedClub();
}

bool ClubSpeedBoost::AerodynamicModel() {
    PhysicsManager* physics = PhysicsManager::instance();
    return physics != nullptr && physics->GetPhysicsVersion() > 0;
}

void ClubSpeedBoost::EnableBoost(bool enable) {
    for (const engine::Ref<engine::SceneObject>& panel : clubPanels) {
        if (panel) {
            engine::Transform& t = panel->transform();
            const engine::Vector3 p = t.position();
            // The club panels move to a height of 40 to make room while this panel is shown and
            // return to 17 when it is hidden. Only y changes.
            t.SetPosition(engine::Vector3(p.x, enable ? 40.0f : 17.0f, p.z));
        }
    }
    // This switches off the component's own object, so the panel comes back through a direct call
    // such as UpdateValue.
    gameObject().SetActive(enable);
}

void ClubSpeedBoost::ActivateButtonRealSpeed(bool enable) {
    if (btnSetRealSpeed) {
        btnSetRealSpeed->SetActive(enable);
    }
    // The two buttons exclude each other: one leads into real speed, the other out of it.
    if (btnRestoreBoost) {
        btnRestoreBoost->SetActive(!enable);
    }
}

void ClubSpeedBoost::ShowNumber(int value) {
    if (txtNumber) {
        txtNumber->SetText(std::to_string(value));
    }
}

void ClubSpeedBoost::UpdateValue() {
    const Club* club = SelectedClub();
    if (!AerodynamicModel() || club == nullptr) {
        EnableBoost(false);
        return;
    }
    // The record must be there before realSpeed is read below.
    if (!data) {
        UpdateData();
    }
    EnableBoost(true);
    ActivateButtonRealSpeed(!data->realSpeed);
    const int stored = StoredBoost(static_cast<int>(club->clubId));
    // With real speed on, the bar and the number show 100 while the input field still receives the
    // stored percentage, which is what a restore brings back.
    if (data->realSpeed) {
        if (bar) {
            bar->SetValue(100.0f);
        }
        ShowNumber(100);
        if (numberInput) {
            numberInput->SetValue(static_cast<float>(stored), false, true);
        }
    } else {
        if (bar) {
            bar->SetValue(static_cast<float>(GetValueForClub(*club)));
        }
        if (numberInput) {
            numberInput->SetValue(static_cast<float>(stored), false, false);
        }
    }
}

void ClubSpeedBoost::OnChangeValue(NumberInput& v) {
    ActivateButtonRealSpeed(true);
    if (!data) {
        UpdateData();
    }
    // Choosing a percentage ends real speed. The flag is cleared before SetValue because the save
    // inside it writes the whole record, flag included.
    data->realSpeed = false;
    // The cast drops the fraction: 79.9 is stored as 79.
    SetValue(static_cast<int>(v.value));
}

void ClubSpeedBoost::SetValue(int value) {
    const Club* club = SelectedClub();
    if (!AerodynamicModel() || club == nullptr) {
        EnableBoost(false);
        return;
    }
    EnableBoost(true);
    SetValueForClub(*club, value);
    if (bar) {
        // The bar reads the entry back instead of showing the argument, so it displays the clamped
        // figure: 200 appears as 160 if the bar's range reaches that far.
        bar->SetValue(static_cast<float>(StoredBoost(static_cast<int>(club->clubId))));
    }
}

void ClubSpeedBoost::OnSetRealSpeedClicked() {
    ActivateButtonRealSpeed(false);
    if (!data) {
        UpdateData();
    }
    // The percentages are left alone, which is what lets OnRestoreBoostClicked bring them back.
    data->realSpeed = true;
    ShowNumber(100);
    if (bar) {
        bar->SetValue(100.0f);
    }
    SaveData();
}

void ClubSpeedBoost::OnRestoreBoostClicked() {
    ActivateButtonRealSpeed(true);
    if (!data) {
        UpdateData();
    }
    data->realSpeed = false;
    // Without a selected club there is nothing to display, but the switch is still saved, since it
    // holds for the whole set.
    if (const Club* club = SelectedClub()) {
        const int stored = StoredBoost(static_cast<int>(club->clubId));
        ShowNumber(stored);
        if (bar) {
            bar->SetValue(static_cast<float>(stored));
        }
    }
    SaveData();
}

}  // namespace Tarsel
