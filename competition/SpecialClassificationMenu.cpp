#include "competition/SpecialClassificationMenu.h"

#include "account/PlayerManager.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void SpecialClassificationMenu::GetTournamentData(int id) {
    PlayerManager* players = PlayerManager::instance();
    const std::string user = players != nullptr ? players->GetPlayerData().Userid : std::string();
    engine::Log::Warning(engine::FormatInvariant("Tournament assigned to {0}: {1}", user, id));
    ShowTable(id);
}

void SpecialClassificationMenu::ShowTable(int tournamentId) {
    engine::Log::Warning("Show default table " + std::to_string(tournamentId));
    _tournamentClassificationId = tournamentId;
    if (specialClassificationSortableTable) {
        specialClassificationSortableTable->CleanRows();
    }
    // The board opens with the tournament's record: its name, dates, scoring and qualifying
    // places.
}

int SpecialClassificationMenu::GetQualified() const {
    // The segment shown is the scratch board until segments can be chosen.
    return qualifiedScratch;
}

void SpecialClassificationMenu::UpdateInfoMessage() {
    if (!txtInfo) {
        return;
    }
    txtInfo->SetText(engine::FormatInvariant(
        LocalizationManager::TranslateText(
            "At the end of the qualifying round, the first <color=#6B9EE5>{0} players</color> on "
            "the Scratch board will play the finals."),
        qualifiedScratch));
}

void SpecialClassificationMenu::Close() {
    ClassificationMenuBase::Close();
    _firstOpen = true;
}

}  // namespace Tarsel
