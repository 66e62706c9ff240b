/*
 * Fills the ranking screen of a tournament. ShowCompetitionTable already has the tournament's
 * name, dates and type, while ShowTable has only an id and lets FillClassificationTable fetch
 * them; both paths meet in UpdateTournamentInfo. That method writes the texts and requests the
 * record, and OnTournamentRecord completes the screen and opens the menu. The replies hold a
 * reference to the menu and test it first, since the menu may be gone by then.
 */
#include "competition/ClassicClassificationMenu.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassicClassificationSortableTable.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

// Also the fallback state when a tournament cannot be fetched or its score type is unknown. The
// title's position is left alone; ShowTable and UpdatePanel set it.
void ClassicClassificationMenu::ResetClassificationTable() {
    RankingScreen::SetText(txtTitle, "RANKING");
    RankingScreen::SetText(txtDates, "");
    _originalFontSize = kOriginalFontSize;
    if (bgrDifficulty) {
        bgrDifficulty->SetActive(false);
    }
}

void ClassicClassificationMenu::ShowCompetitionTable(
    int tournamentId, const std::string& tournamentName, const std::string& startDate,
    const std::string& endDate, ScoreType scoreType, const std::string& /*gcType*/) {
    showClassification = true;
    tournamentClassificationId = tournamentId;
    ResetClassificationTable();
    // An unregistered player stops here: no record is requested, so this call does not open the
    // menu. ShowTable, in contrast, loads the board and then shows the message.
    if (!RankingScreen::PlayerRegistered()) {
        RankingScreen::ShowRegisterMessage(accountRequired, accountRequiredText);
        return;
    }
    UpdateTournamentInfo(tournamentId, tournamentName, startDate, endDate, scoreType);
}

void ClassicClassificationMenu::FillClassificationTable(int id) {
    engine::Ref<ClassicClassificationMenu> self(this);
    TournamentDB::GetTournamentData(id, [self](const Response& response,
                                               const TournamentData& data) {
        if (!self) {
            return;
        }
        // Stopping here means that UpdateTournamentInfo is not reached, so no second request is
        // made and the menu is not opened.
        if (!RankingScreen::HasTournament(response, data)) {
            self->ResetClassificationTable();
            return;
        }
        const auto scoreType = engine::EnumParse<ScoreType>(data.scoreType);
        if (!scoreType) {
            engine::Log::Warning("Ranking: unknown score type \"" + data.scoreType + "\"");
            self->ResetClassificationTable();
            return;
        }
        self->UpdateTournamentInfo(data.id, data.name, data.startDate, data.endDate, *scoreType);
    });
}

void ClassicClassificationMenu::UpdateTournamentInfo(int tournamentId, const std::string& name,
                                                     const std::string& startDate,
                                                     const std::string& endDate,
                                                     ScoreType scoreType) {
    engine::Log::Warning(name);
    RankingScreen::SetText(txtTournamentName, name);
    RankingScreen::SetText(txtDates, RankingScreen::DatesText(startDate, endDate));
    // Kept from the caller's value; OnTournamentRecord picks the logo by the record's own score
    // type instead.
    st = scoreType;
    engine::Ref<ClassicClassificationMenu> self(this);
    TournamentDB::GetTournamentData(tournamentId,
                                    [self](const Response& response, const TournamentData& data) {
                                        if (self) {
                                            self->OnTournamentRecord(response, data);
                                        }
                                    });
    // Does not depend on the reply: the backdrop appears even if the record then fails to arrive.
    if (bgrDifficulty) {
        bgrDifficulty->SetActive(true);
    }
}

void ClassicClassificationMenu::OnTournamentRecord(const Response& response,
                                                   const TournamentData& data) {
    if (!RankingScreen::HasTournament(response, data)) {
        RankingScreen::ShowMaintenance(messageScreen, response);
        return;
    }
    const auto scoring = engine::EnumParse<ScoringMode>(data.scoringVariant);
    if (!scoring) {
        engine::Log::Warning("Ranking: unknown scoring \"" + data.scoringVariant + "\"");
    }
    // An unknown scoring does not stop the screen; it opens with None, and the rows then show no
    // plus signs.
    const ScoringMode mode = scoring.value_or(ScoringMode::None);
    RankingScreen::SetText(txtScoring, LocalizationManager::TranslateText(engine::EnumName(mode)));
    // Set before the menu opens, because rows read the scoring from their table when they write
    // their values.
    if (classicClassificationSortableTable) {
        classicClassificationSortableTable->scoring = mode;
    }
    if (logo) {
        // Compared by name, so a score type that is neither mini golf nor putting green, even an
        // unknown one, gets the golf course logo.
        logo->SetSprite(data.scoreType == engine::EnumName(ScoreType::Minigolf) ? logoMinigolf
                        : data.scoreType == engine::EnumName(ScoreType::PuttingGreen)
                            ? logoPuttingGreen
                            : logoGolfCourse);
    }
    // What the play button should do from a ranking is not settled: it loses its actions.
    if (btnPlay) {
        if (auto* button = btnPlay->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
        }
    }
    RankingScreen::BindRewardsButton(btnInfo, tournamentMenu, rewardsTable, data);
    // The menu opens only now, with its texts, scoring and logo in place. Without a menu manager
    // it is not opened here.
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

// The id actually shown may differ from the one passed in, so the steps below use
// tournamentClassificationId and not the parameter.
void ClassicClassificationMenu::ShowTable(int tournamentId) {
    engine::Log::Warning(engine::FormatInvariant("Tournament {0} played: {1}", tournamentId,
                                                 tournamentPlayed ? "True" : "False"));
    RankingScreen::ReleaseTournamentMenu(tournamentMenu);
    RankingScreen::LockForTradeShow(*this, tournamentPlayed);
    showClassification = true;
    // The trade show edition shows its fixed board whatever tournament was asked for.
    tournamentClassificationId =
        RankingScreen::TradeShowEdition() ? RankingScreen::kTradeShowBoard : tournamentId;
    ResetClassificationTable();
    // Zero means no tournament: the title moves, both buttons are hidden, and nothing is
    // requested, so no reply opens the menu.
    if (tournamentClassificationId == 0) {
        RankingScreen::MoveTitle(txtTitle, kTitleXWithoutTournament);
        for (const auto& button : {btnInfo, btnPlay}) {
            if (button) {
                button->SetActive(false);
            }
        }
    } else {
        FillClassificationTable(tournamentClassificationId);
    }
    // Comes last and does not return early: the message is shown in addition to the board
    // requested above.
    if (!RankingScreen::PlayerRegistered()) {
        RankingScreen::ShowRegisterMessage(accountRequired, accountRequiredText);
    }
}

void ClassicClassificationMenu::UpdatePanel() {
    engine::Log::Warning("UpdatePanel");
    if (!RankingScreen::PlayerRegistered()) {
        return;
    }
    const PlayerData& player = PlayerManager::instance()->GetPlayerData();
    // Two decimals always, so a handicap of 7.5 reads "7.50".
    RankingScreen::SetText(handicap, engine::FormatInvariant("{0:F2}", player.Handicap));
    // Keeps at most 18 bytes; substr shortens the count itself, so a shorter or empty nick passes
    // whole.
    RankingScreen::SetText(nick, player.Nick.substr(0, 18));
    // Undoes the shift ShowTable makes when there is no tournament.
    RankingScreen::MoveTitle(txtTitle, kTitleX);
}

}  // namespace Tarsel
