#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "displays/GameConfigBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "online/ExpectedPlayer.h"
#include "round/GameCodes.h"
#include "shot/WeatherInfo.h"

namespace Tarsel {

class OnlineManager;

// The room's side of an online set-up menu: the players' list with ready marks, every option
// change mirrored to the others, and the start once everybody is ready. The master client alone
// fetches the course's wind and sends the final configuration; the others start on its arrival.
// Senders are the actors the service received an event from: a configuration or a deletion from
// anyone but the master, and a ready mark claimed for another actor, are refused.
class OnlineLobbyV2 : public engine::Component, public engine::RealtimeCallbacks {
public:
    static constexpr std::uint8_t eventPlayerReady = 1;
    static constexpr std::uint8_t eventPlayConfig = 2;
    static constexpr std::uint8_t eventSetValue = 3;
    static constexpr std::uint8_t eventSetPrivateChat = 4;
    static constexpr std::uint8_t eventDeleteMatch = 5;

    using WindRequest =
        std::function<void(const std::string& scene, std::function<void(const WeatherInfo&)>)>;

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::RichText> txtPlay;
    engine::Ref<GameConfigBase> config;
    engine::Ref<engine::SceneObject> loadingMessage;
    engine::Ref<engine::SceneObject> deleteMatchButton;
    engine::Ref<engine::SceneObject> chkChat;
    engine::Ref<engine::SceneObject> infoButton;
    engine::Ref<engine::SceneObject> tournamentInfoButton;
    std::vector<engine::Ref<ExpectedPlayer>> _playerList;
    engine::Ref<engine::SceneObject> _playerListHeader;
    // A developer switch: one player may start alone and the button is always enabled.
    bool localTest = false;
    std::set<std::int32_t> playersReady;
    bool kicked = false;
    // Where the master asks for the course's wind (the weather service unless replaced).
    WindRequest windRequest;

    // ---- from the set-up menu ----
    void OnOpenLobby();
    void OnBackLobby();
    void OnCloseLobby();
    void SetValue(int index, const std::string& value);
    virtual void EnablePlayButton(bool enable);
    void UpdateMatch();
    virtual void SendAllOptions();
    virtual void PlayConfig();
    virtual void GoPlay();
    void DeleteMatch();
    // From voice chat: tells the others the private-chat setting.
    void SetPrivateChat(bool privateChat);

    // ---- from the online manager ----
    void OnOpponentEnter();
    void OnOpponentLeave();

    // ---- the list ----
    void SetAllPlayersReady(bool ready);
    void SetLocalPlayerReady(bool ready);
    void SetPlayerReady(const std::string& userid, bool state);
    void UpdatePlayerList();
    int GetLocalPlayerId() const;
    bool AllPlayersPresent() const;
    bool AllPlayersReady() const;
    bool AllOpponentsReady() const;

    // The set-up's mode and venue as the players' heading names them.
    static std::string ModeName(ScoreType type);
    virtual std::string VenueName(const std::string& scene) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(std::uint8_t code, const engine::NetValue& payload, int senderActor) override;

protected:
    // Whether the button counts as enabled, and its label then.
    virtual bool ButtonEnabled(bool enable) const;
    virtual std::string EnabledLabel() const;
    virtual void ShowInfoButtons();

    OnlineManager* Online() const;
    void SendEvent(std::uint8_t code, const engine::NetValue& payload);
    void SetLabel(const std::string& key);
    void HideButtons();
    void ResetRows();
    // Binds the play button to the set-up's own play action.
    void BindPlay();
    void ShowLoading(bool shown);

private:
    void OnPlayConfigEvent(const engine::NetValue& payload, int senderActor);
    int MasterActor() const;

    bool privateChat_ = false;
    // Set once the start is under way, so that a late ready mark cannot start it twice.
    bool starting_ = false;
};

}  // namespace Tarsel
