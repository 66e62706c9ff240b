/*
 * Runs the form that creates a friends' tournament. The first Open hooks a listener to each
 * option, and a changed option then has its own value shown again through SetValue. Save reads the
 * options, sends the tournament to TournamentDB and reports the outcome in the message screen, or
 * in the log when there is none.
 */
#include "competition/TournamentConfigFriends.h"

#include <stdexcept>

#include "account/PlayerManager.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentTable.h"
#include "engine/core/Log.h"
#include "platform/MenuMessage.h"
#include "platform/UIControlBase.h"

namespace Tarsel {

void TournamentConfigFriends::Open() {
    // Hooked once only: a second round of listeners would handle each change twice.
    if (!_initialized) {
        Hook();
    }
    MenuBase::Open();
}

void TournamentConfigFriends::Hook() {
    _initialized = true;
    engine::Ref<TournamentConfigFriends> self(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]) {
            // The index is captured by value, as the loop variable is gone when the listener runs.
            options[i]->OnValueChanged.AddListener([self, i] {
                if (self) {
                    self->OnOptionChanged(i);
                }
            });
        }
    }
}

void TournamentConfigFriends::OnOptionChanged(std::size_t index) {
    if (index < options.size() && options[index]) {
        SetValue(index, options[index]->GetString(), true, false);
    }
}

void TournamentConfigFriends::SetValue(std::size_t index, const std::string& value, bool updateUI,
                                       bool highlight) {
    if (index >= options.size() || !options[index]) {
        return;
    }
    options[index]->ShowValue(value, updateUI, highlight, changedColor, fixedColor);
}

bool TournamentConfigFriends::GetBool(std::size_t index) const {
    // An index out of range or an option that is not set reads as false.
    return index < options.size() && options[index] && options[index]->GetBool();
}

void TournamentConfigFriends::Save() {
    const PlayerManager* players = PlayerManager::instance();
    const std::string user = players != nullptr ? players->GetPlayerData().Userid : std::string();
    // Without a duration option, 0 is sent.
    int duration = 0;
    if (options[kDuration]) {
        try {
            duration = options[kDuration]->GetInt();
        } catch (const std::exception&) {
            engine::Log::Warning("Friends' tournament: the duration is not a number: " +
                                 options[kDuration]->GetString());
            return;
        }
    }
    const std::string valuable = options[kValuable] ? options[kValuable]->GetString() : "";
    // 0 goes out as the parent when no table is set.
    const int parent = table ? table->ParentTournamentId : 0;
    engine::Ref<TournamentConfigFriends> self(this);
    TournamentDB::SaveFriendsTournament(
        user, parent, duration, valuable, [self](const Response& response, bool created) {
            // The answer can come after the form is gone; then neither the table nor the message
            // is touched.
            if (!self) {
                return;
            }
            // Both are needed: an answer can arrive in good order and still say that nothing was
            // created, which shows the same problem message as a failed request.
            if (response.IsOk() && created) {
                if (self->table) {
                    // The next list opens at its start, where the new tournament is.
                    self->table->savedScrollValue = -1.0f;
                }
                self->ShowMessage("TOURNAMENT CREATED");
            } else {
                self->ShowMessage(
                    "THERE WAS A PROBLEM CREATING THE TOURNAMENT. PLEASE TRY AGAIN LATER");
            }
        });
}

void TournamentConfigFriends::ShowMessage(const std::string& text) {
    if (messageScreen) {
        messageScreen->Show(text, nullptr, nullptr);
    } else {
        engine::Log::Warning(text);
    }
}

}  // namespace Tarsel
