#include "competition/ClassificationMenu.h"

#include <cmath>
#include <cstdio>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

bool IsRegistered() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr && players->IsRegistered();
}

}  // namespace

void ClassificationMenu::ResetClassificationTable() {
    Show(txtTitle, "RANKING");
    Show(txtDates, "");
    if (bgrDifficulty) {
        bgrDifficulty->SetActive(false);
    }
    ResetColumns();
}

void ClassificationMenu::ShowTable(int tournamentId) {
    showClassification = true;
    tournamentClassificationId = tournamentId;
    _competition2019 = false;
    ResetClassificationTable();
    if (tournamentId == 0 && btnInfo) {
        btnInfo->SetActive(false);
    }
    // The tournament's name, dates and columns come with the tournament record.
    if (!IsRegistered()) {
        Show(accountRequiredText, "YOU NEED TO REGISTER TO ACCESS THE CLASSIFICATION");
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && accountRequired) {
            menus->Open(*accountRequired);
        }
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
    if (!IsRegistered()) {
        return;
    }
    const PlayerData& player = PlayerManager::instance()->GetPlayerData();
    char text[16];
    std::snprintf(text, sizeof text, "%02ld", std::lround(player.Handicap));
    Show(handicap, text);
    Show(nick, player.Nick.substr(0, 18));
}

}  // namespace Tarsel
