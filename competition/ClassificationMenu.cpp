#include "competition/ClassificationMenu.h"

#include <cmath>
#include <cstdio>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/ClassificationTable.h"
#include "competition/RankingScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

using RankingScreen::MoveTitle;

namespace {

void Show(const engine::Ref<engine::RichText>& label, const std::string& text) {
    RankingScreen::SetText(label, text);
}

}  // namespace

void ClassificationMenu::Open() {
    // The 2019 boards are read by the fixed table, the others by the paged one.
    if (fixedTable) {
        fixedTable->gameObject().SetActive(_competition2019);
    }
    if (table) {
        table->gameObject().SetActive(!_competition2019);
    }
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
    RankingScreen::LockForTradeShow(*this, tournamentPlayed);
    showClassification = true;
    // The trade-show edition has one board for its stand.
    tournamentClassificationId =
        RankingScreen::TradeShowEdition() ? RankingScreen::kTradeShowBoard : tournamentId;
    _competition2019 = false;
    ResetClassificationTable();
    if (tournamentClassificationId == 0) {
        MoveTitle(txtTitle, kTitleXWithoutTournament);
        if (btnInfo) {
            btnInfo->SetActive(false);
        }
    }
    // The tournament's name, dates and columns come with the tournament record.
    if (!RankingScreen::PlayerRegistered()) {
        RankingScreen::ShowRegisterMessage(accountRequired, accountRequiredText);
        return;
    }
    MenuManager* menus = MenuManager::main();
    if (menus == nullptr) {
        return;
    }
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
        tournamentPlayed = false;
    }
    ClassificationMenuBase::Back();
}

void ClassificationMenu::UpdatePanel() {
    if (!RankingScreen::PlayerRegistered()) {
        return;
    }
    const PlayerData& player = PlayerManager::instance()->GetPlayerData();
    char text[16];
    std::snprintf(text, sizeof text, "%02ld", std::lround(player.Handicap));
    Show(handicap, text);
    Show(nick, player.Nick.substr(0, 18));
    MoveTitle(txtTitle, kTitleX);
}

}  // namespace Tarsel
