#include "competition/ClassicClassificationMenu.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/RankingScreen.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void ClassicClassificationMenu::ResetClassificationTable() {
    RankingScreen::SetText(txtTitle, "RANKING");
    RankingScreen::SetText(txtDates, "");
    _originalFontSize = kOriginalFontSize;
    if (bgrDifficulty) {
        bgrDifficulty->SetActive(false);
    }
}

void ClassicClassificationMenu::ShowTable(int tournamentId) {
    engine::Log::Warning(engine::FormatInvariant("Tournament {0} played: {1}", tournamentId,
                                                 tournamentPlayed ? "True" : "False"));
    RankingScreen::LockForTradeShow(*this, tournamentPlayed);
    showClassification = true;
    tournamentClassificationId =
        RankingScreen::TradeShowEdition() ? RankingScreen::kTradeShowBoard : tournamentId;
    ResetClassificationTable();
    if (tournamentClassificationId == 0) {
        RankingScreen::MoveTitle(txtTitle, kTitleXWithoutTournament);
        for (const auto& button : {btnInfo, btnPlay}) {
            if (button) {
                button->SetActive(false);
            }
        }
    }
    // A board opens with its tournament's record (name, dates, scoring and logo).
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
    RankingScreen::SetText(handicap, engine::FormatInvariant("{0:F2}", player.Handicap));
    RankingScreen::SetText(nick, player.Nick.substr(0, 18));
    RankingScreen::MoveTitle(txtTitle, kTitleX);
}

}  // namespace Tarsel
