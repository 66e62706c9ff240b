/*
 * Shows the board of one tournament: ShowTable keeps the id and asks TournamentDB for the record,
 * and OnTournamentRecord fills the header texts from the answer. The first record after
 * construction or Close opens the menu, while later ones reload the table. The table reads the
 * tournament id and scoring from here, and its rows read the number of qualifying places, so these
 * are set before the menu opens or the table reloads.
 */
#include "competition/SpecialClassificationMenu.h"

#include "account/PlayerManager.h"
#include "competition/RankingScreen.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "competition/TournamentDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void SpecialClassificationMenu::GetTournamentData(int id) {
    PlayerManager* players = PlayerManager::instance();
    const std::string user = players != nullptr ? players->GetPlayerData().Userid : std::string();
    engine::Log::Warning(engine::FormatInvariant("Tournament assigned to {0}: {1}", user, id));
    ShowTable(id);
}

void SpecialClassificationMenu::ShowTable(int tournamentId) {
    engine::Log::Warning("Show default table " + std::to_string(tournamentId));
    // Set before the request, since the table takes its board from TournamentId().
    _tournamentClassificationId = tournamentId;
    // The rows of the board shown before are cleared at once, so they don't stand under the new
    // tournament while its record is awaited.
    if (specialClassificationSortableTable) {
        specialClassificationSortableTable->CleanRows();
    }
    engine::Ref<SpecialClassificationMenu> self(this);
    TournamentDB::GetTournamentData(tournamentId,
                                    [self](const Response& response, const TournamentData& data) {
                                        // The answer comes later; one that finds the menu gone is
                                        // dropped.
                                        if (self) {
                                            self->OnTournamentRecord(response, data);
                                        }
                                    });
}

void SpecialClassificationMenu::OnTournamentRecord(const Response& response,
                                                   const TournamentData& data) {
    // Without a tournament the maintenance message takes over, and the fields, the texts and
    // _firstOpen stay as they were.
    if (!RankingScreen::HasTournament(response, data)) {
        RankingScreen::ShowMaintenance(messageScreen, response);
        return;
    }
    RankingScreen::SetText(txtTournamentName, data.name);
    // The record names its scoring as text. An unknown name is logged and the scoring already held
    // stays in use, at first ScoringMode::Match.
    if (const auto scoring = engine::EnumParse<ScoringMode>(data.scoringVariant)) {
        _scoring = *scoring;
    } else {
        engine::Log::Warning("Ranking: unknown scoring \"" + data.scoringVariant + "\"");
    }
    RankingScreen::SetText(txtDates,
                           RankingScreen::DatesText(data.startDate, data.endDate) + " | " +
                               LocalizationManager::TranslateText(engine::EnumName(_scoring)));
    RankingScreen::BindRewardsButton(btnInfo, tournamentMenu, rewardsTable, data);
    qualifiedScratch = data.qualifyScratch;
    qualifiedHandicap = data.qualifyHandicap;
    if (_firstOpen) {
        _firstOpen = false;
        if (MenuManager* menus = MenuManager::main()) {
            menus->Open(*this);
        }
    } else if (specialClassificationSortableTable) {
        specialClassificationSortableTable->ReloadTable();
    }
    UpdateInfoMessage();
}

int SpecialClassificationMenu::GetQualified() const {
    // The segment shown is the scratch board until segments can be chosen.
    return qualifiedScratch;
}

void SpecialClassificationMenu::UpdateInfoMessage() {
    if (!txtInfo) {
        return;
    }
    // The number goes in after translation, so each translated text has to keep the {0} mark. With
    // qualifiedScratch at 16 the English text reads "the first 16 players".
    txtInfo->SetText(engine::FormatInvariant(
        LocalizationManager::TranslateText(
            "At the end of the qualifying round, the first <color=#6B9EE5>{0} players</color> on "
            "the Scratch board will play the finals."),
        qualifiedScratch));
}

void SpecialClassificationMenu::Close() {
    ClassificationMenuBase::Close();
    // Makes the next record open the menu again instead of only reloading its table.
    _firstOpen = true;
}

}  // namespace Tarsel
