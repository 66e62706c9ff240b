#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class MenuMessage;
class TournamentTable;
class UIControlBase;

// A tournament among friends made from a course tournament of the list: how many days it runs
// and whether it counts for the handicap.
class TournamentConfigFriends : public MenuBase {
public:
    static constexpr std::size_t kDuration = 0;
    static constexpr std::size_t kValuable = 1;
    // Duration (a number of days) and valuable (a text option).
    std::array<engine::Ref<UIControlBase>, 2> options;
    engine::Color fixedColor = engine::Color::white();
    engine::Color changedColor{0.2f, 0.63f, 0.98f, 1.0f};
    // The carousel whose tournament is the friends' tournament's parent.
    engine::Ref<TournamentTable> table;
    engine::Ref<MenuMessage> messageScreen;

    // Hooks the two controls' changes the first time it opens.
    void Open() override;
    void OnOptionChanged(std::size_t index);
    void SetValue(std::size_t index, const std::string& value, bool updateUI, bool highlight);
    bool GetBool(std::size_t index) const;
    // "tournamentCreateFriends"; the message screen tells how it went.
    void Save();

private:
    void Hook();
    void ShowMessage(const std::string& text);
    bool _initialized = false;
};

}  // namespace Tarsel
