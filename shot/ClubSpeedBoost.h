#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/net/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/NumberInput.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

class Club;

// The speed help of every club, as stored: a percentage per club id, or real speed for all.
struct ClubSpeedBoostData {
    static constexpr std::size_t kClubs = 14;

    bool realSpeed = false;
    // 160 for the driver to the lob wedge, 100 (no help) for the putter.
    std::vector<std::int32_t> boosts = DefaultBoosts();

    static std::vector<std::int32_t> DefaultBoosts();
    // Percentages a player may choose.
    static constexpr std::int32_t kMinBoost = 0;
    static constexpr std::int32_t kMaxBoost = 160;

    engine::Json ToJson() const;
    // The whole record or none: the error says what is wrong.
    static std::optional<ClubSpeedBoostData> FromJson(const std::string& text, std::string& error);
};

// The bar of dots that shows a percentage.
class SwingForceSelector : public engine::Component {
public:
    engine::Ref<engine::Text> txtValue;
    engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color inactiveColor{1.0f, 1.0f, 1.0f, 0.3f};
    std::vector<engine::Ref<engine::Image>> dots;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    float value = 0.0f;

    void SetValue(float v);
};

// The speed help panel of the aerodynamic model: shows and edits the selected club's percentage,
// keeps the table of every club in the preference store and answers the launch's question.
class ClubSpeedBoost : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> clubPanels;
    engine::Ref<engine::SceneObject> btnSetRealSpeed;
    engine::Ref<engine::SceneObject> btnRestoreBoost;
    engine::Ref<SwingForceSelector> bar;
    engine::Ref<NumberInput> numberInput;
    engine::Ref<engine::Text> txtNumber;
    std::string prefsKey = "ClubSpeedBoost";
    std::optional<ClubSpeedBoostData> data;

    // The percentage of club id (100 with real speed); the record is read first when missing.
    int GetClubSpeedBoost(int id);
    // The selected club's.
    int GetClubSpeedBoost();
    int GetValueForClub(const Club& club);
    void SetValueForClub(const Club& club, int value);
    // Reads the stored record; a missing one is created and stored, a damaged one is logged and
    // replaced by the default.
    ClubSpeedBoostData& UpdateData();
    std::string SaveData();

    void EnableBoost(bool enable);
    void ActivateButtonRealSpeed(bool enable);
    void UpdateValue();
    void OnChangeValue(NumberInput& v);
    void SetValue(int value);
    void OnSetRealSpeedClicked();
    void OnRestoreBoostClicked();

    void OnClubSelected() { UpdateValue(); }
    void OnGameStarted() { UpdateValue(); }
    void OnPhysicsUpdated() { UpdateValue(); }

private:
    static Club* SelectedClub();
    static bool AerodynamicModel();
    // The percentage stored for the club, whatever the real-speed choice.
    int StoredBoost(int id);
    void ShowNumber(int value);
};

}  // namespace Tarsel
