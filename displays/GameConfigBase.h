#pragma once

#include <memory>
#include <string>
#include <vector>
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "platform/UIControlBase.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/net/realtime/NetValue.h"
#include "platform/MenuBase.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "social/MatchInfo.h"

namespace Tarsel {

class OnlineLobbyV2;

// The set-up menu of a game: a row of option controls (the index of a control is its option id)
// that becomes the GameInfo the round flow starts. Online the same options are the lobby's form:
// each change travels as an option-change message and the host sends the whole configuration as
// the play-config data. A payload from another player is checked whole before anything of it is
// applied; a malformed one is logged and the menu keeps what it had.
class GameConfigBase : public MenuBase {
public:
    static constexpr int numBotsId = 0;
    static constexpr int gameModeId = 1;
    static constexpr int kMaxPlayers = 4;
    // A value text of another player longer than this is refused.
    static constexpr std::size_t kMaxValueText = 64;

    std::vector<engine::Ref<UIControlBase>> options;
    engine::Ref<engine::RichText> txtPlayers;
    bool enableSpectator = true;
    engine::Ref<engine::Button> btnSpectator;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::SceneObject> info;
    engine::Ref<engine::SceneObject> tournamentInfo;
    engine::Color changedColor{0.2f, 0.63f, 0.98f, 1.0f};
    engine::Color fixedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<MenuMessage> userMessage;
    std::shared_ptr<GameInfo> gameInfo = std::make_shared<GameInfo>();
    // The club-house match whose presets an online opening copies into the options.
    MatchInfo currentMatchInfo;
    // The room's lobby beside the menu: an online set-up opens, closes and starts through it.
    engine::Ref<OnlineLobbyV2> lobby;

    // ---- opening ----
    virtual void OpenPractice(const std::string& holeSet);
    virtual void OpenIndividual();
    virtual void OpenValuableRound(const std::string& holeSet);
    virtual void OpenVSBots(int bots);
    virtual void OpenOnline(int numPlayers, bool joining);
    virtual void OpenTournament(int numPlayers, const GameInfo& tournamentGameInfo);

    // ---- play ----
    virtual bool CheckConditions() { return true; }
    virtual void PlayButtonClicked();
    virtual void UpdateConfig();
    virtual void PlayConfig();
    virtual void CreateConfig() {}
    virtual int GetHiddenDataLength() const { return 2; }
    // Applies the host's configuration; false (logged, nothing applied) when it is malformed.
    virtual bool DeserializePlayConfig(const engine::NetValue::Array& data);
    virtual engine::NetValue::Array SerializePlayConfig();

    void Open() override;
    void Close() override;
    void Back() override;

    void SetValue(int index, const std::string& value, bool updateLobby, bool updateUI,
                  bool highlight);
    // An option-change message of another player ([id, value text]); false (logged, nothing
    // changed) when it names no option, carries no value the option offers or breaks the player
    // limit.
    bool ApplyOptionChange(const engine::NetValue::Array& message);

    std::string GetString(int index) const;
    int GetInt(int index) const;
    float GetFloat(int index) const;
    bool GetBool(int index) const;
    int GetNumBots() const;
    void SetNumBots(int numBots, bool updateLobby);
    int GetTotalPlayers();
    bool IsOnline() const { return gameInfo->gameMode == GameMode::Online; }
    void SetConfig(std::shared_ptr<GameInfo> config) { gameInfo = std::move(config); }
    std::shared_ptr<GameInfo> GetConfig() const { return gameInfo; }
    void SetOptionsToFixedColor();
    void SpectatorButtonClicked();

    void OnNumBotsUpdated(OptionSelector& os);
    void OnGameModeUpdated(OptionSelector& os);

    // The option control of an id, or none past the row.
    UIControlBase* Option(int index) const;
    int NumOptions() const { return static_cast<int>(options.size()); }

protected:
    void OpenConfig(GameMode mode, int bots, int players, bool valuable, bool selectBots,
                    bool scratch);
    void OpenConfig(GameMode mode, const GameInfo& gi);
    void OpenConfig();
    void ConfigBots(bool selectBots);
    void SetMenuMusic(ScoreType type) { scoreTypeForMusic = type; }
    // Humans in the game: 1 offline, the room's count online.
    int Humans() const;
    // Whether another player's text is one the option can take.
    bool Accepts(int index, const std::string& value) const;
    // What is wrong with a play-config array in the base layout; empty when it is sound.
    std::string CheckPlayConfig(const engine::NetValue::Array& data, std::size_t expected) const;
    // Writes the option texts and the wind of a checked array.
    void ApplyPlayConfig(const engine::NetValue::Array& data);
    void SetOptionShown(int index, bool shown);
    void SetOptionInteractable(int index, bool interactable);
    void _playButtonClicked();
    static void RefusePayload(const std::string& what, const std::string& why);
};

}  // namespace Tarsel

// The lobby's references back to the menu need both classes whole wherever either is used.
#include "online/OnlineLobbyV2.h"  // IWYU pragma: export
