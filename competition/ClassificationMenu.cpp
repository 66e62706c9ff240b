/*
 * Picks the board for the ranking screen, fills the captions above it and switches on whichever of
 * two tables can read that board. ShowCompetitionTable, which is handed the captions, and
 * ShowTable, which has just an id, both begin with StartShowing; it stores the board and the 2019
 * flag that Open and the tables read later. ShowTable gets its captions through
 * CompleteClassificationTable, which fetches the tournament record and ends in the same
 * UpdateTournamentInfo. Replies arrive in callbacks that hold a Ref to the screen and do nothing
 * once it is gone. The tables load the rows themselves.
 */
#include "competition/ClassificationMenu.h"

#include <cmath>
#include <cstdio>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/ClassificationTable.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentMenu.h"
#include "core/AuxiliarDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

using RankingScreen::MoveTitle;

namespace {

void Show(const engine::Ref<engine::RichText>& label, const std::string& text) {
    RankingScreen::SetText(label, text);
}

// The four club flags (wood, iron, pitch, putt) of a tournament's "club" text.
std::vector<bool> ClubFlags(const std::string& club) {
    std::vector<bool> flags(4, false);
    static constexpr const char* kClubs[] = {"wood", "iron", "pitch", "putt"};
    std::size_t start = 0;
    while (start <= club.size()) {
        // The last item has no comma after it, so npos is cut to the text's size; otherwise end +
        // 1 would wrap to 0 and the loop would never end. For "wood,putt" the items are [0,4) and
        // [5,9), then start becomes 10 and the loop stops with flags 1,0,0,1. An empty text gives
        // one empty item and no flags.
        const std::size_t end = std::min(club.find(',', start), club.size());
        const std::string item = club.substr(start, end - start);
        for (std::size_t i = 0; i < 4; ++i) {
            // The match is exact: case counts, and a space after a comma would keep an item from
            // matching. Unknown items are ignored and repeated ones change nothing.
            if (item == kClubs[i]) {
                flags[i] = true;
            }
        }
        start = end + 1;
    }
    return flags;
}

}  // namespace

void ClassificationMenu::ShowCompetitionTable(int tournamentId, const std::string& tournamentName,
                                              int /*tournamentReward*/,
                                              const std::vector<bool>& clubs,
                                              const std::string& startDate,
                                              const std::string& endDate, ScoreType scoreType,
                                              DifficultyLevel diff, bool competition2019) {
    // Runs before the registration check, so the board is already chosen even when the register
    // message is shown instead of the ranking. It also blanks the captions, so it has to come
    // before UpdateTournamentInfo fills them.
    StartShowing(tournamentId, competition2019);
    if (!RankingScreen::PlayerRegistered()) {
        RankingScreen::ShowRegisterMessage(accountRequired, accountRequiredText);
        return;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
    UpdateTournamentInfo(tournamentId, tournamentName, clubs, startDate, endDate, diff,
                         scoreType != ScoreType::Distance);
}

void ClassificationMenu::StartShowing(int tournamentId, bool competition2019) {
    RankingScreen::ReleaseTournamentMenu(tournamentMenu);
    RankingScreen::LockForTradeShow(*this, tournamentPlayed);
    showClassification = true;
    // The trade-show edition has one board for its stand.
    tournamentClassificationId =
        RankingScreen::TradeShowEdition() ? RankingScreen::kTradeShowBoard : tournamentId;
    _competition2019 = competition2019;
    // Clears what the previous tournament left, since the new captions may come later with a
    // reply, or not at all.
    ResetClassificationTable();
}

void ClassificationMenu::CompleteClassificationTable(int id) {
    engine::Ref<ClassificationMenu> self(this);
    TournamentDB::GetTournamentData(
        id, [self](const Response& response, const TournamentData& data) {
            if (!self) {
                return;
            }
            if (!RankingScreen::HasTournament(response, data)) {
                self->ResetClassificationTable();
                return;
            }
            // The level is worked out from the record's handicap, shots and attempts, whereas
            // ShowCompetitionTable is given it by its caller.
            const DifficultyLevel diff =
                TournamentMenu::CheckDifficultyLevel(data.handicap, data.shots, data.attempts);
            // The record holds the score type as text, hence the comparison with the enum's name.
            // Any type but Distance turns the last argument on.
            self->UpdateTournamentInfo(data.id, data.name, ClubFlags(data.club), data.startDate,
                                       data.endDate, diff,
                                       data.scoreType != engine::EnumName(ScoreType::Distance));
        });
}

void ClassificationMenu::UpdateTournamentInfo(int tournamentId, const std::string& name,
                                              const std::vector<bool>& clubs,
                                              const std::string& startDate,
                                              const std::string& endDate, DifficultyLevel diff,
                                              bool zelkActive) {
    // Name, dates, difficulty and columns are set at once from the arguments; the logo and the
    // rewards button wait for the record. If that request fails, the error is logged and the
    // captions stay.
    Show(txtTournamentName, name);
    Show(txtDates, RankingScreen::DatesText(startDate, endDate));
    engine::Ref<ClassificationMenu> self(this);
    TournamentDB::GetTournamentData(
        tournamentId, [self](const Response& response, const TournamentData& data) {
            if (!self) {
                return;
            }
            if (!RankingScreen::HasTournament(response, data)) {
                AuxiliarDB::LogError(
                    "Classification.GetTournamentData", "Classification_GetTournamentData",
                    response.IsOk() ? "no such tournament" : response.message, response.details);
                return;
            }
            if (self->logo) {
                self->logo->SetSprite(data.scoreType == engine::EnumName(ScoreType::Distance)
                                          ? self->logoDrivingRange
                                          : self->logoZELK);
            }
            RankingScreen::BindRewardsButton(self->btnInfo, self->tournamentMenu,
                                             self->rewardsTable, data);
        });
    if (bgrDifficulty) {
        // ResetClassificationTable hid this background, so it has to be switched on again here.
        // Any level other than Medium or Easy is drawn as hard, as in the text below.
        bgrDifficulty->SetActive(true);
        if (auto* image = bgrDifficulty->GetComponent<engine::Image>()) {
            image->SetSprite(diff == DifficultyLevel::Medium ? bgrMedium
                             : diff == DifficultyLevel::Easy ? bgrEasy
                                                             : bgrHard);
        }
    }
    Show(txtDifficulty, diff == DifficultyLevel::Medium ? "MEDIUM"
                        : diff == DifficultyLevel::Easy ? "EASY"
                                                        : "HARD");
    UpdateColumns(clubs, zelkActive);
}

void ClassificationMenu::Open() {
    // The 2019 boards are read by the fixed table, the others by the paged one.
    if (fixedTable) {
        fixedTable->gameObject().SetActive(_competition2019);
    }
    if (table) {
        table->gameObject().SetActive(!_competition2019);
    }
    // The tables are switched before the base class opens the screen, so StartShowing must have
    // set _competition2019 by then.
    ClassificationMenuBase::Open();
}

void ClassificationMenu::ResetClassificationTable() {
    Show(txtTitle, "RANKING");
    Show(txtDates, "");
    if (bgrDifficulty) {
        bgrDifficulty->SetActive(false);
    }
    ResetColumns();
}

void ClassificationMenu::ShowTable(int tournamentId) {
    StartShowing(tournamentId, false);
    // Tests the chosen board and not the argument, because the trade-show edition replaces the id
    // it was given.
    if (tournamentClassificationId == 0) {
        MoveTitle(txtTitle, kTitleXWithoutTournament);
        if (btnInfo) {
            btnInfo->SetActive(false);
        }
    } else {
        CompleteClassificationTable(tournamentClassificationId);
    }
    if (!RankingScreen::PlayerRegistered()) {
        RankingScreen::ShowRegisterMessage(accountRequired, accountRequiredText);
        return;
    }
    MenuManager* menus = MenuManager::main();
    if (menus == nullptr) {
        return;
    }
    // A table loads its board when the screen opens, so a ranking already on top is left first and
    // then opened again for the new board.
    if (menus->IsOnTop(*this)) {
        menus->Back();
    }
    menus->Open(*this);
}

void ClassificationMenu::Close() {
    showClassification = false;
    ClassificationMenuBase::Close();
}

void ClassificationMenu::Back() {
    showClassification = false;
    if (tournamentPlayed) {
        // Straight from a tournament game, back leads to the tournament list.
        tournamentPlayed = false;
        if (tournamentMenu) {
            tournamentMenu->Open();
        }
        Close();
        return;
    }
    ClassificationMenuBase::Back();
}

void ClassificationMenu::UpdatePanel() {
    // ClassificationTable calls this after a board with rows has loaded. Without a registered
    // player the panel keeps its texts and the title its place.
    if (!RankingScreen::PlayerRegistered()) {
        return;
    }
    const PlayerData& player = PlayerManager::instance()->GetPlayerData();
    char text[16];
    // Halves round away from zero and single digits get a leading zero: 7.5 gives "08" and 12.4
    // gives "12".
    std::snprintf(text, sizeof text, "%02ld", std::lround(player.Handicap));
    Show(handicap, text);
    // Cuts the name to its first 18 bytes; a shorter one is kept whole.
    Show(nick, player.Nick.substr(0, 18));
    // Puts the title back beside the panel, undoing the shift ShowTable makes when there is no
    // tournament.
    MoveTitle(txtTitle, kTitleX);
}

}  // namespace Tarsel
