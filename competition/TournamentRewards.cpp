/*
 * Finds the ended tournaments a player took part in, claims what they owe him and shows the
 * results one after another. The path runs from the played list through the claim state and, where
 * a rank matters, the standing, to SaveStatus, which marks the claim at the services before coins
 * are added. Results gather in playerRewardInfo; rewardCurrentNum walks it up to rewardTotalNum,
 * so that total is set again from the list's size after results are added. The steps are chained
 * by callbacks, and pendingReplies_ counts the open requests of a check.
 */
#include "competition/TournamentRewards.h"

#include "competition/TournamentPrizesView.h"

#include <algorithm>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingData.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRecords.h"
#include "competition/TournamentRewardsTable.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

std::string Tr(std::string_view key) {
    return LocalizationManager::TranslateText(key);
}

// Gives the live player data, or null while there is no PlayerManager. Callbacks call it again
// instead of keeping the pointer from the time of the request.
PlayerData* Player() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

bool IsOpen(const engine::Ref<MenuBase>& menu) {
    return menu && menu->gameObject().activeInHierarchy();
}

// Without a MenuManager the window's object is switched on directly, so it still appears, though
// no menu manager takes part.
void Open(const engine::Ref<MenuBase>& menu) {
    if (!menu) {
        return;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*menu);
    } else {
        menu->gameObject().SetActive(true);
    }
}

}  // namespace

// ---- the check ----

void TournamentRewards::CheckAvailableRewards() {
    // While the game is on its way to the ranking the check is dropped, not postponed; a later
    // call has to start it.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->GoingRanking()) {
        engine::Log::Info("Opening ranking. Check rewards disabled");
        return;
    }
    // Two checks side by side would both see the same unclaimed rewards.
    if (Checking()) {
        engine::Log::Info("Rewards check already running");
        return;
    }
    PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    engine::Log::Info("Checking rewards...");
    rewardTotalNum = 0;
    rewardCurrentNum = 0;
    // The menu's current tournament type limits the check; without a menu, Classic is asked for.
    const ScoreType listed = tournamentMenu ? tournamentMenu->tournament : ScoreType::Classic;
    engine::Ref<TournamentRewards> self(this);
    // Counted before the request goes out: Reply(false) ignores a count of zero, so a reply that
    // came during the call would otherwise leave the count at 1 for good.
    ++pendingReplies_;
    TournamentDB::GetPlayedTournaments(
        pd->Userid, engine::EnumName(listed),
        [self](const Response& response, const TournamentDataList& list) {
            if (!self) {
                return;
            }
            // The request is given back first, before any early return, and before the restart
            // below has to pass the Checking() test again.
            self->Reply(false);
            if (!response.IsOk()) {
                engine::Log::Info("Player hasn't played any tournament yet");
                return;
            }
            PlayerData* player = Player();
            if (player == nullptr) {
                return;
            }
            // LoadClaim gives up when Rewards is missing, so the data is set up and saved first
            // and the whole check then starts over with a new request.
            if (!player->Rewards) {
                player->RewardsData(*player);
                player->SaveToPrefs();
                self->CheckAvailableRewards();
                return;
            }
            for (const TournamentData& data : list.rows) {
                // Phases of an open tournament need their round status before anything can be
                // claimed. Of the others, those with tiebreak type "cuts" are passed over and get
                // no claim here.
                if (data.isQualifying) {
                    self->CheckOpenPhase(data);
                } else if (data.tiebreakType != "cuts") {
                    self->CheckTournament(data);
                }
            }
        });
}

// Keeps the count of open requests: true when one is sent, false when its answer arrives. Each
// true needs exactly one false, given before the callback can return early, or the check would
// seem to run on. The count doesn't go below zero.
void TournamentRewards::Reply(bool started) {
    if (started) {
        ++pendingReplies_;
    } else if (pendingReplies_ > 0) {
        --pendingReplies_;
    }
}

// Looks up the local claim entry of a tournament, or null when the player, his rewards or the list
// is missing. The pointer leads into the vector, so it must be used at once: a later push_back or
// reset of the list makes it invalid.
RewardData* TournamentRewards::FindEntry(int tournamentId) {
    PlayerData* pd = Player();
    if (pd == nullptr || !pd->Rewards || !pd->Rewards->tournamentReward) {
        return nullptr;
    }
    for (RewardData& entry : *pd->Rewards->tournamentReward) {
        if (entry.tournamentId == tournamentId) {
            return &entry;
        }
    }
    return nullptr;
}

// Asks the services whether a tournament's reward is claimed, stores the answer as a local entry
// and then runs `next`. On a failed reply, no reward row or missing player data, `next` isn't run
// and the chain ends there.
void TournamentRewards::LoadClaim(const TournamentData& data, const std::function<void()>& next) {
    PlayerData* pd = Player();
    if (pd == nullptr || !pd->Rewards) {
        return;
    }
    // The services' claim state is the one that counts: the local list is rebuilt from it.
    pd->Rewards->tournamentReward.reset();
    engine::Ref<TournamentRewards> self(this);
    Reply(true);
    TournamentDB::GetRewardStatus(
        pd->Userid, data.id,
        [self, id = data.id, next](const Response& response, const RewardStatus& status) {
            if (!self) {
                return;
            }
            self->Reply(false);
            PlayerData* player = Player();
            if (!response.IsOk() || status.numRows <= 0 || player == nullptr || !player->Rewards) {
                return;
            }
            auto& list = player->Rewards->tournamentReward;
            // Replies for several tournaments share this list; the first one to arrive after a
            // reset creates it, and the others append.
            if (!list) {
                list.emplace();
            }
            // The entry goes in before next() runs, because the continuations begin with FindEntry
            // and stop when it returns null.
            list->push_back(RewardData{id, status.rewardClaimed});
            player->SaveToPrefs();
            next();
        });
}

// Handles a tournament that isn't an open phase: once it has ended, it loads the claim, then the
// standing, and passes both on to RewardOrdinary. A running tournament is left alone, so its claim
// stays untouched until a check after its end.
void TournamentRewards::CheckTournament(const TournamentData& data) {
    if (!TournamentDates::HasEnded(data)) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    LoadClaim(data, [self, data] {
        if (!self) {
            return;
        }
        const RewardData* entry = self->FindEntry(data.id);
        PlayerData* pd = Player();
        // A claimed entry ends the chain before the standing is asked for, so no further request
        // is spent on it.
        if (entry == nullptr || entry->rewardClaimed || pd == nullptr) {
            return;
        }
        self->AskStanding(data, [self, data](const RankingData& ranking) {
            self->RewardOrdinary(data, ranking);
        });
    });
}

// Fetches the player's rank and the number tied on it, and calls `then` only on a good reply.
// After a failure nothing has been marked, so the tournament is still open to the next check.
void TournamentRewards::AskStanding(const TournamentData& data,
                                    std::function<void(const RankingData&)> then) {
    PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    Reply(true);
    ClassificationDB::GetPlayerData(
        pd->Userid, data.id, false,
        [self, then = std::move(then)](const Response& r, const RankingData& ranking) {
            if (!self) {
                return;
            }
            self->Reply(false);
            if (r.IsOk()) {
                then(ranking);
            }
        });
}

// Gives the player's share of the coins for his position, with equal parts for tied players and
// the remainder dropped. With coins of 100, 60 and 40, position 2 and two tied players, it reads
// index 1 and returns 60 / 2 = 30; position 1 with three tied gives 33.
int TournamentRewards::CoinsFor(const TournamentData& data, int position, bool hasRewards,
                                int tiedPlayers) {
    const std::vector<int> coins = TournamentRewardsTable::GetDistribution(data)["b"];
    // Position 0 would read index -1 and zero tied players would divide by zero, so both give 0,
    // as does a position beyond the list.
    if (!hasRewards || position < 1 || position > static_cast<int>(coins.size()) ||
        tiedPlayers == 0) {
        return 0;
    }
    return coins[static_cast<std::size_t>(position - 1)] / tiedPlayers;
}

// Records the result of a tournament paid by the coin distribution. A player outside the rewarded
// places still gets an entry with 0 coins, so he sees his rank and the claim is closed.
void TournamentRewards::RewardOrdinary(const TournamentData& data, const RankingData& ranking) {
    const int position = ranking.position;
    const int tied = ranking.tiedPlayers;
    // With rewardNum 10, position 10 is rewarded and 11 isn't. Position 0 passes this test too,
    // but CoinsFor turns it down.
    const bool hasRewards = data.rewardNum != 0 && data.rewardNum >= position;
    engine::Log::Info(
        engine::FormatInvariant("{0} has rewards for position {1}: {2} ({3} players tied)",
                                data.name, position, hasRewards ? "True" : "False", tied));
    // Leaving before SaveStatus means the claim isn't marked and no result is shown for a
    // tournament without a coin list.
    if (TournamentRewardsTable::GetDistribution(data)["b"].empty()) {
        engine::Log::Info("NO REWARDS AVAILABLE");
        return;
    }
    PlayerRewardInfo info;
    info.tournamentName = data.name;
    info.vCoinsReward = CoinsFor(data, position, hasRewards, tied);
    info.position = position;
    info.tiedPlayers = tied;
    info.isQualifying = data.isQualifying;
    info.isFinal = data.isOpenFinal;
    info.hasCoinsReward = data.hasPrize;
    info.hasRealPrizes = data.hasRealPrizes;
    engine::Ref<TournamentRewards> self(this);
    const std::vector<int> coins = TournamentRewardsTable::GetDistribution(data)["b"];
    // The undivided sum for the position, used only in the log line; what is paid is
    // info.vCoinsReward.
    const int amount = position >= 1 && position <= static_cast<int>(coins.size())
                           ? coins[static_cast<std::size_t>(position - 1)]
                           : 0;
    // Everything in this block waits for the claim to be marked, so neither the coins nor the
    // window appear for a reward that was claimed earlier. `info` and `data` are captured by value
    // because this method has returned by the time the reply comes.
    SaveStatus(data.id, [self, info, data, amount] {
        if (!self) {
            return;
        }
        if (info.vCoinsReward > 0) {
            engine::Log::Info(engine::FormatInvariant("Reward {0} / {1}: {2}", amount,
                                                      info.tiedPlayers, info.vCoinsReward));
            if (PlayerData* pd = Player()) {
                pd->ZelkFees += info.vCoinsReward;
            }
        }
        self->playerRewardInfo.push_back(info);
        self->rewardTotalNum = static_cast<int>(self->playerRewardInfo.size());
        // Qualifying phases arrive here from CheckOpenPhase when their status rows carry no prize.
        if (data.isQualifying) {
            self->UpdateOpenResultsWindow(data.id, data.isOpenFinal, data.name);
        } else {
            self->UpdateRewardsWindow();
        }
    });
}

// Decides how an ended phase of an open tournament is settled. No prize in the status rows leads
// to the ordinary coin distribution, a final pays by its prize rows, and an earlier phase only
// tells the player whether he qualified.
void TournamentRewards::CheckOpenPhase(const TournamentData& data) {
    if (!TournamentDates::HasEnded(data)) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    Reply(true);
    TournamentDB::GetOpenStatus(data.id, [self, data](const Response& response,
                                                      const OpenPrizesList& prizes) {
        if (!self) {
            return;
        }
        self->Reply(false);
        if (!response.IsOk()) {
            engine::Log::Info("TournamentRewards: TournamentDB.GetCurrentTournament");
            return;
        }
        // The first row is read for the round type, prize flag and open id, so an empty list must
        // stop here.
        if (prizes.rows.empty()) {
            engine::Log::Warning("Open tournament of " + std::to_string(data.id) +
                                 " has no status rows");
            return;
        }
        // While the open is still in its qualifying round the claim isn't loaded or marked, so the
        // phase comes up again in a later check.
        if (prizes.rows.front().currentRoundType == "qualify") {
            engine::Log::Info("Final round not created yet");
            return;
        }
        // `prizes` is copied into the callback, since the reference from the status reply needn't
        // last until the claim state arrives.
        self->LoadClaim(data, [self, data, prizes] {
            if (!self) {
                return;
            }
            PlayerData* pd = Player();
            const RewardData* entry = self->FindEntry(data.id);
            if (pd == nullptr || entry == nullptr || entry->rewardClaimed) {
                return;
            }
            if (!prizes.rows.front().hasPrize) {
                self->AskStanding(data, [self, data](const RankingData& ranking) {
                    self->RewardOrdinary(data, ranking);
                });
                return;
            }
            engine::Log::Info(std::string("isOpenFinal: ") + (data.isOpenFinal ? "True" : "False"));
            if (data.isOpenFinal) {
                self->AskStanding(data, [self, data, prizes](const RankingData& ranking) {
                    self->RewardOpenFinal(data, prizes, ranking);
                });
                return;
            }
            const int openId = prizes.rows.front().openId;
            // No coins are involved, but the claim is marked all the same, so the qualifying
            // message isn't repeated by later checks.
            self->SaveStatus(data.id, [self, data, openId] {
                if (!self) {
                    return;
                }
                // Phases that share an open id give one message: if two of them end up here with
                // open id 7, the second finds the first in the list and adds nothing.
                const bool listed = std::any_of(
                    self->playerRewardInfo.begin(), self->playerRewardInfo.end(),
                    [&](const PlayerRewardInfo& info) { return info.openId == openId; });
                if (!listed) {
                    PlayerRewardInfo info;
                    info.tournamentName = data.name;
                    info.tournamentId = data.id;
                    info.openId = openId;
                    // Position and coins aren't filled in, because ShowQualify uses only the
                    // tournament's id and name.
                    info.isQualifying = true;
                    self->playerRewardInfo.push_back(info);
                    self->rewardTotalNum = static_cast<int>(self->playerRewardInfo.size());
                    engine::Log::Info("Open id " + std::to_string(openId));
                }
                if (!self->playerRewardInfo.empty()) {
                    self->ShowQualify();
                }
            });
        });
    });
}

// Turns the prize rows of an open final into results for the player's position. One position may
// have several rows, so a good and a coin prize for place 1 become two results, shown in turn.
void TournamentRewards::RewardOpenFinal(const TournamentData& data, const OpenPrizesList& prizes,
                                        const RankingData& ranking) {
    const int position = ranking.position;
    const int tied = ranking.tiedPlayers;
    std::vector<PlayerRewardInfo> results;
    for (const OpenPrizes& row : prizes.rows) {
        engine::Log::Info(engine::FormatInvariant(
            "{0} has rewards for position {1}: {2} ({3} players in the same position)", data.name,
            position, row.position == position ? "True" : "False", tied));
        if (row.position != position) {
            continue;
        }
        PlayerRewardInfo info;
        info.tournamentName = data.name;
        info.tournamentId = data.id;
        info.position = position;
        info.tiedPlayers = tied;
        info.isQualifying = data.isQualifying;
        info.isFinal = data.isOpenFinal;
        info.hasRealPrizes = true;
        if (row.isReal) {
            info.prizeId = row.id;
            info.prizeName = row.name;
            info.prizeDescription = row.description;
        } else {
            // Coins are split with the remainder dropped: a quantity of 500 with three tied gives
            // 166. A tie count of 0 gives 0 instead of a division by zero.
            info.vCoinsReward = tied != 0 ? row.quantity / tied : 0;
            info.hasCoinsReward = true;
            engine::Log::Info(engine::FormatInvariant("Reward {0} / {1}: {2}", row.quantity, tied,
                                                      info.vCoinsReward));
        }
        results.push_back(info);
    }
    // With no row for this position the claim is left unmarked and no window opens.
    if (results.empty()) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    // One claim covers the whole tournament, so the results are gathered first and booked together
    // after a single SaveStatus; a call per row would find the claim already taken from the second
    // row on.
    SaveStatus(data.id, [self, results] {
        if (!self) {
            return;
        }
        for (const PlayerRewardInfo& info : results) {
            if (info.vCoinsReward > 0) {
                if (PlayerData* pd = Player()) {
                    pd->ZelkFees += info.vCoinsReward;
                }
            }
            self->playerRewardInfo.push_back(info);
        }
        self->rewardTotalNum = static_cast<int>(self->playerRewardInfo.size());
        self->UpdateRewardsWindow();
    });
}

// Marks the reward as claimed at the services and runs `pay` only if this very call did the
// marking. That order keeps a reward from being paid twice when two checks or devices ask for it:
// the later one gets `marked` false and skips `pay`.
void TournamentRewards::SaveStatus(int tournamentId, std::function<void()> pay) {
    PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    Reply(true);
    TournamentDB::UpdateRewardStatus(
        pd->Userid, tournamentId, 1,
        [self, tournamentId, pay = std::move(pay)](const Response& response, bool marked) {
            if (!self) {
                return;
            }
            self->Reply(false);
            if (!response.IsOk()) {
                // Nothing paid and nothing marked: the next check asks again.
                engine::Log::Warning("Reward of tournament " + std::to_string(tournamentId) +
                                     " not claimed: " + response.details);
                return;
            }
            // The local entry may have gone, as LoadClaim resets the list for other tournaments;
            // the services hold the claim either way.
            if (RewardData* entry = self->FindEntry(tournamentId)) {
                entry->rewardClaimed = true;
            }
            PlayerManager* players = PlayerManager::instance();
            // The reply was good but the claim was taken earlier, so only the local mark is saved
            // and no coins are added.
            if (!marked) {
                engine::Log::Info("Reward of tournament " + std::to_string(tournamentId) +
                                  " was claimed before");
                if (players != nullptr) {
                    players->GetPlayerData().SaveToPrefs();
                }
                return;
            }
            // Must run before SaveData, so that the coins it adds are part of what is saved.
            pay();
            if (players != nullptr) {
                players->SaveData([](bool ok) {
                    if (!ok) {
                        if (PlayerData* player = Player()) {
                            // The coins are already in the local data at this point; a failed save
                            // flags that data as pending instead of taking them back.
                            player->SetPending(true);
                        }
                    }
                });
            }
        });
}

// ---- the windows ----

std::string TournamentRewards::PositionMessage(int position, int tiedPlayers) {
    // tiedPlayers includes the player himself, hence the minus one: a count of 4 at position 1
    // reads "with other 3 players". A count of 2 has its own singular wording, and 0 or 1 gives
    // the text without a tie.
    if (position == 1) {
        if (tiedPlayers > 2) {
            return engine::FormatInvariant(
                "Congratulations! You are the winner!<br>You share the "
                "<color=#42AAFF>first</color> "
                "position with other {0} players.",
                tiedPlayers - 1);
        }
        if (tiedPlayers == 2) {
            return "Congratulations! You are the winner!<br>You share the "
                   "<color=#42AAFF>first</color> position with another player.";
        }
        return "Congratulations! You are the winner!";
    }
    if (tiedPlayers > 2) {
        return engine::FormatInvariant(
            "Well done! Your rank is <color=#42AAFF>{0}</color><br>You share position "
            "<color=#42AAFF>{1}</color> with other {2} players.",
            position, position, tiedPlayers - 1);
    }
    if (tiedPlayers == 2) {
        return engine::FormatInvariant(
            "Well done! Your rank is <color=#42AAFF>{0}</color><br>You share position "
            "<color=#42AAFF>{1}</color> with another player.",
            position, position);
    }
    return engine::FormatInvariant("Well done! Your rank is <color=#42AAFF>{0}</color>", position);
}

void TournamentRewards::UpdateRewardsWindow() {
    engine::Log::Info("UpdateRewardsWindow");
    // A result that arrives while the window is open doesn't disturb the one on view. It is
    // already in the list and the total, so if the player looks at the first of one and a second
    // comes in, NextReward finds 1 < 2 and shows it.
    if (IsOpen(rewardsWindow)) {
        return;
    }
    Open(rewardsWindow);
    Show(btnRewards, true);
    Show(btnResults, false);
    ShowReward();
}

// Shows the current result in exactly one of three panels: coins, prize or no reward. Coins go
// first, then a named prize. A coin share that was rounded down to 0, such as 5 coins among 8
// players, lands in the no reward panel.
void TournamentRewards::ShowReward() {
    if (rewardCurrentNum < 0 || rewardCurrentNum >= static_cast<int>(playerRewardInfo.size())) {
        return;
    }
    const PlayerRewardInfo& info = playerRewardInfo[static_cast<std::size_t>(rewardCurrentNum)];
    const bool coins = info.vCoinsReward >= 1;
    const bool prize = !coins && !info.prizeName.empty();
    Show(hasRewardsUI, coins);
    Show(noRewardsUI, !coins && !prize);
    Show(hasPrizeUI, prize);
    if (coins) {
        SetText(txtReward, engine::FormatInvariant(Tr("{0} Vantor Coins"), info.vCoinsReward));
        if (StoreManager* store = StoreManager::instance()) {
            store->PlayCoinsAudio();
        }
    } else if (prize) {
        SetText(txtPrize, engine::FormatInvariant("{0}", info.prizeName));
        TournamentPrizesView::LoadPicture(imgPrize, info.prizeId);
    }
    SetText(txtName, info.tournamentName);
    SetText(txtMessage, PositionMessage(info.position, info.tiedPlayers));
}

void TournamentRewards::NextReward() {
    // Looks at the result being left, so it has to come before the index moves on. The store
    // panels are refreshed at this point, although the coins were added when the claim was marked.
    if (rewardCurrentNum >= 0 && rewardCurrentNum < static_cast<int>(playerRewardInfo.size()) &&
        playerRewardInfo[static_cast<std::size_t>(rewardCurrentNum)].vCoinsReward > 0) {
        if (StoreManager* store = StoreManager::instance()) {
            store->UpdatePanels();
            store->PlayCoinsAudio();
        }
    }
    ++rewardCurrentNum;
    // rewardTotalNum is read afresh on each step, so results added since the window opened are
    // still reached before it closes.
    if (rewardCurrentNum < rewardTotalNum) {
        ShowReward();
    } else {
        Close();
    }
}

// The counterpart of NextReward for qualifying messages; with no coins involved, it only moves on
// or closes.
void TournamentRewards::NextQualify() {
    ++rewardCurrentNum;
    if (rewardCurrentNum < rewardTotalNum) {
        ShowQualify();
    } else {
        Close();
    }
}

// Empties the list and both counters together, so the next results start at index 0. If the index
// alone were kept, ShowReward would skip new entries or find none.
void TournamentRewards::Close() {
    playerRewardInfo.clear();
    rewardTotalNum = 0;
    rewardCurrentNum = 0;
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
}

// For a phase before the final it asks whether the player qualified and puts the answer in the
// rewards window, in place of a rank. For a final it shows the current result from the list.
void TournamentRewards::UpdateOpenResultsWindow(int id, bool isFinal, const std::string& name) {
    engine::Log::Info("Tournament " + std::to_string(id));
    if (isFinal) {
        if (!playerRewardInfo.empty()) {
            ShowReward();
        }
        return;
    }
    PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    TournamentDB::GetOpenTournamentStatus(
        pd->Userid, id, [self, name](const Response& response, bool qualified) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Info("Error");
                return;
            }
            // The no reward panel serves as background for the message, so the other two, which an
            // earlier result may have left on, are switched off.
            Show(self->hasRewardsUI, false);
            Show(self->hasPrizeUI, false);
            Show(self->noRewardsUI, true);
            SetText(self->txtMessage,
                    qualified ? "Congratulations! You have qualified for the final round!"
                              : "Sorry! You have not qualified for the next round...");
            SetText(self->txtName, name);
            Open(self->rewardsWindow);
        });
}

// Asks for the player's state in the current entry's tournament and opens the qualifying window
// only once the answer is a clear yes or no. With any other state, or after a failed reply, no
// window is opened.
void TournamentRewards::ShowQualify() {
    if (rewardCurrentNum < 0 || rewardCurrentNum >= static_cast<int>(playerRewardInfo.size())) {
        return;
    }
    // A copy, not a reference, because Close may clear the list before the reply arrives.
    const PlayerRewardInfo info = playerRewardInfo[static_cast<std::size_t>(rewardCurrentNum)];
    engine::Log::Info("Show qualifying info for tournament " + std::to_string(info.tournamentId));
    PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    engine::Ref<TournamentRewards> self(this);
    TournamentDB::PlayerSignedUp(
        pd->Userid, info.tournamentId, [self, info](const Response& response, int status) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Info("Error");
                return;
            }
            const auto s = static_cast<SpecialTournamentStatus>(status);
            if (s == SpecialTournamentStatus::Qualified ||
                s == SpecialTournamentStatus::NotQualified) {
                SetText(self->txtQualifyingMessage, s == SpecialTournamentStatus::Qualified
                                                        ? "Congratulations! You have qualified for "
                                                          "the final round!"
                                                        : "Sorry! You have not qualified for the "
                                                          "next round...");
                SetText(self->txtQualifyingName, info.tournamentName);
                Open(self->qualifyingWindow);
            } else if (s == SpecialTournamentStatus::Available) {
                engine::Log::Info("Tournament has ended, wait for the final round");
            }
        });
}

// ---- the game's end ----

void TournamentRewards::CreateRewardStatus() {
    // Notes the tournament of the current game as an unclaimed reward in the player's local list.
    // Games in other modes, or without a positive tournament id, leave the list alone.
    GolfManager* gm = GolfManager::instance();
    PlayerData* pd = Player();
    if (gm == nullptr || pd == nullptr) {
        return;
    }
    const GameInfo* game = gm->GetGameInfo();
    if (game == nullptr || game->gameMode != GameMode::Tournament || game->tournamentId <= 0) {
        return;
    }
    const int id = game->tournamentId;
    if (!pd->Rewards) {
        pd->Rewards.emplace();
    }
    auto& list = pd->Rewards->tournamentReward;
    if (!list) {
        list.emplace();
    }
    // Several rounds of one tournament must not add several entries, and an entry that is already
    // claimed must not be joined by a second, unclaimed one.
    const bool known = std::any_of(list->begin(), list->end(), [id](const RewardData& entry) {
        return entry.tournamentId == id;
    });
    if (!known) {
        list->push_back(RewardData{id, false});
    }
}

}  // namespace Tarsel
