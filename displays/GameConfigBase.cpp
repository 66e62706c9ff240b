/*
 * Drives a set-up menu whose controls sit in an indexed list and whose result is a game record.
 * Opening it for a kind of game makes a new record, sets the bot selector and shows the page.
 * Playing offline reads the bot count back, waits for the scene's wind and then raises goPlay;
 * online, the lobby takes over. The options also travel through the lobby as arrays of text with
 * the wind at the end, and an incoming array is checked in full before it changes anything.
 */
#include "displays/GameConfigBase.h"

#include <algorithm>
#include <cmath>

#include "displays/ConfigText.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "online/OnlineLobbyV2.h"
#include "online/OnlineManager.h"
#include "platform/Checkbox.h"
#include "platform/MenuManager.h"
#include "platform/OptionSelector.h"
#include "platform/UIControlBase.h"
#include "round/GolfManager.h"
#include "shot/WeatherDB.h"
#include "shot/WeatherInfo.h"

namespace Tarsel {

// Null stands both for an index outside the list and for a slot without a control. The getters
// below turn it into empty text, 0 or false, so a menu may lack an option without a guard at each
// use.
UIControlBase* GameConfigBase::Option(int index) const {
    if (index < 0 || index >= NumOptions()) {
        return nullptr;
    }
    return options[static_cast<std::size_t>(index)].get();
}

std::string GameConfigBase::GetString(int index) const {
    const UIControlBase* option = Option(index);
    return option != nullptr ? option->GetString() : std::string();
}

int GameConfigBase::GetInt(int index) const {
    const UIControlBase* option = Option(index);
    return option != nullptr ? option->GetInt() : 0;
}

float GameConfigBase::GetFloat(int index) const {
    const UIControlBase* option = Option(index);
    return option != nullptr ? option->GetFloat() : 0.0f;
}

bool GameConfigBase::GetBool(int index) const {
    const UIControlBase* option = Option(index);
    return option != nullptr && option->GetBool();
}

void GameConfigBase::SetOptionShown(int index, bool shown) {
    if (UIControlBase* option = Option(index)) {
        option->gameObject().SetActive(shown);
    }
}

void GameConfigBase::SetOptionInteractable(int index, bool interactable) {
    if (UIControlBase* option = Option(index)) {
        option->SetInteractable(interactable);
    }
}

// ---- opening ----

void GameConfigBase::OpenPractice(const std::string&) {
    SetMenuMusic(ScoreType::None);
    OpenConfig(GameMode::Individual, 0, 1, false, false, false);
}

void GameConfigBase::OpenIndividual() {
    SetMenuMusic(ScoreType::None);
    OpenConfig(GameMode::Individual, 0, 1, false, false, false);
}

void GameConfigBase::OpenValuableRound(const std::string&) {
    SetMenuMusic(ScoreType::Medal);
    OpenConfig(GameMode::Individual, 0, 1, true, false, false);
}

void GameConfigBase::OpenVSBots(int bots) {
    SetMenuMusic(ScoreType::None);
    // The human player is counted as well: 3 bots make a game for 4.
    OpenConfig(GameMode::Individual, bots, bots + 1, false, false, false);
}

void GameConfigBase::OpenOnline(int numPlayers, bool) {
    SetMenuMusic(ScoreType::None);
    OpenConfig(GameMode::Online, 0, numPlayers, false, false, false);
}

void GameConfigBase::OpenTournament(int, const GameInfo& tournamentGameInfo) {
    SetMenuMusic(ScoreType::None);
    OpenConfig(GameMode::Online, tournamentGameInfo);
}

void GameConfigBase::OpenConfig(GameMode mode, int bots, int players, bool valuable,
                                bool selectBots, bool scratch) {
    // A new record rather than a reset of the old one: a wind request still pending for the
    // previous game holds the old pointer, and its answer is dropped because the two differ.
    gameInfo = std::make_shared<GameInfo>();
    gameInfo->gameMode = mode;
    gameInfo->numPlayers = players;
    gameInfo->numBots = bots;
    gameInfo->holeSet = HoleSet::All;
    gameInfo->valuable = valuable;
    gameInfo->scratch = scratch;
    // The page is reused, so locks left on the controls by an earlier game are lifted.
    for (const auto& option : options) {
        if (option) {
            option->SetInteractable(true);
        }
    }
    if (btnSpectator) {
        btnSpectator->gameObject().SetActive(bots > 0 && enableSpectator);
    }
    ConfigBots(selectBots);
    OpenConfig();
}

void GameConfigBase::OpenConfig(GameMode mode, const GameInfo& gi) {
    // Works on a copy, so the tournament's own record stays unchanged. The mode is set after
    // copying and overrides the one that came with it.
    gameInfo = std::make_shared<GameInfo>(gi);
    gameInfo->gameMode = mode;
    if (btnSpectator) {
        btnSpectator->gameObject().SetActive(false);
    }
    ConfigBots(false);
    OpenConfig();
}

// Needs the new record in place, since it reads the bot count from there. Does nothing if the menu
// has no such selector.
void GameConfigBase::ConfigBots(bool selectBots) {
    auto* bots = dynamic_cast<OptionSelector*>(Option(numBotsId));
    if (bots == nullptr) {
        return;
    }
    if (selectBots) {
        bots->DisableOption(0);
    } else {
        bots->EnableOption(0);
    }
    const std::string text = std::to_string(gameInfo->numBots);
    bots->SetDefaultValue(text);
    // The count is set even when the selector is about to be hidden, because UpdateConfig later
    // takes it from the control and not from the record. A game opened against 3 bots would
    // otherwise lose them.
    bots->Select(gameInfo->numBots, true);
    bots->gameObject().SetActive(selectBots);
}

// The last step of both overloads. The record's valuable flag must be set by now, as the course
// type is derived from it.
void GameConfigBase::OpenConfig() {
    if (btnPlay) {
        btnPlay->SetInteractable(true);
    }
    // A round counts for the handicap exactly when it was opened as valuable.
    gameInfo->golfCourseType =
        gameInfo->valuable ? GolfCourseType::RoundV : GolfCourseType::RoundNV;
    // The game-mode choice belongs to the club-house lobby, which is not part of this game yet.
    SetOptionShown(gameModeId, false);
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void GameConfigBase::Open() {
    if (btnPlay) {
        btnPlay->SetInteractable(true);
    }
    if (IsOnline()) {
        SetMenuMusic(ScoreType::Medal);
    }
    MenuBase::Open();
    ConfigText::ShowTranslated(
        txtPlayers.get(),
        gameInfo->numBots <= 0 ? "{0} Individual Game" : "{0} vs. Club Professional",
        ConfigText::PlayerNick());
    // The lobby is told after the base opening, while Close and Back tell it before the base
    // handling, so its callbacks fall between the two.
    if (IsOnline() && lobby) {
        lobby->OnOpenLobby();
    }
}

void GameConfigBase::Close() {
    if (IsOnline() && lobby) {
        lobby->OnCloseLobby();
    }
    MenuBase::Close();
}

void GameConfigBase::Back() {
    if (IsOnline() && lobby) {
        lobby->OnBackLobby();
    }
    MenuBase::Back();
}

// ---- values ----

void GameConfigBase::SetValue(int index, const std::string& value, bool updateLobby, bool,
                              bool highlight) {
    UIControlBase* option = Option(index);
    if (option == nullptr) {
        engine::Log::Warning("No option " + std::to_string(index) + " in " + gameObject().name());
        return;
    }
    // Sending comes before the check on option 5, so the lobby still gets a value that this menu
    // then declines to show. Callers applying a received value pass false here, or it would go out
    // again.
    if (updateLobby && IsOnline() && lobby) {
        lobby->SetValue(index, value);
    }
    // In course play the valuable flag is each player's own choice.
    if (index == 5 && GetString(gameModeId) == "0") {
        option->SetMainColor(fixedColor);
        return;
    }
    option->SetValue(value, false);
    // ApplyOptionChange asks for the highlight, to mark a value that came in a message; the
    // handlers for the player's own choices do not.
    option->SetMainColor(highlight ? changedColor : fixedColor);
}

// Counts the players online when the game manager is online and the online manager exists;
// otherwise there is just the local player.
int GameConfigBase::Humans() const {
    if (const GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->IsOnline()) {
        if (const OnlineManager* online = OnlineManager::instance()) {
            return online->GetNumPlayers();
        }
    }
    return 1;
}

void GameConfigBase::OnNumBotsUpdated(OptionSelector& os) {
    int limit = kMaxPlayers;
    if (const GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->IsOnline()) {
        limit = gameInfo->numPlayers;
    }
    const int humans = Humans();
    int chosen = 0;
    if (const auto parsed = engine::ParseInt(os.GetString(), engine::Culture::Invariant())) {
        chosen = *parsed;
    }
    // Humans and bots share the limit. With 4 places and 2 humans, choosing 3 makes 5, so the
    // selector goes back to 2. Unreadable text counts as 0 bots.
    if (chosen + humans <= limit) {
        SetValue(numBotsId, os.GetString(), true, false, false);
    } else {
        // With more humans than places the difference is negative, hence the floor of 0.
        os.Select(std::max(limit - humans, 0), false);
    }
}

void GameConfigBase::OnGameModeUpdated(OptionSelector& os) {
    const auto parsed = engine::ParseInt(os.GetString(), engine::Culture::Invariant());
    // The cast below would accept a number that is no mode, so it is checked first. A refused
    // value changes neither the record nor the lobby.
    if (!parsed || !engine::EnumIsDefined<ScoreType>(*parsed)) {
        engine::Log::Warning("Game mode \"" + os.GetString() + "\" is no mode");
        return;
    }
    const auto type = static_cast<ScoreType>(*parsed);
    engine::Log::Warning("Game mode changed to " + engine::EnumName(type));
    gameInfo->scoreType = type;
    SetValue(gameModeId, os.GetString(), true, false, false);
}

int GameConfigBase::GetNumBots() const {
    const auto parsed = engine::ParseInt(GetString(numBotsId), engine::Culture::Invariant());
    return parsed ? *parsed : 0;
}

// Takes the number as given; the limit on humans plus bots is applied in OnNumBotsUpdated.
void GameConfigBase::SetNumBots(int numBots, bool updateLobby) {
    SetValue(numBotsId, std::to_string(numBots), updateLobby, true, false);
}

int GameConfigBase::GetTotalPlayers() {
    // Also updates the record, so this is more than a query.
    gameInfo->numBots = GetNumBots();
    return Humans() + gameInfo->numBots;
}

// Removes the highlight that SetValue puts on changed options.
void GameConfigBase::SetOptionsToFixedColor() {
    for (const auto& option : options) {
        if (option) {
            option->SetMainColor(fixedColor);
        }
    }
}

// ---- play ----

void GameConfigBase::PlayButtonClicked() {
    _playButtonClicked();
}

void GameConfigBase::SpectatorButtonClicked() {
    // Set before the common path, because PlayConfig reads it to take the valuable flag away.
    gameInfo->spectatorMode = true;
    _playButtonClicked();
}

void GameConfigBase::_playButtonClicked() {
    if (btnPlay) {
        // Disabled before the request goes out, so a second click cannot send another while the
        // wind is pending.
        btnPlay->SetInteractable(false);
    }
    if (!CheckConditions()) {
        return;
    }
    if (IsOnline()) {
        // The lobby gathers the players' readiness and starts the game; without one there is no
        // online start.
        if (lobby) {
            lobby->PlayConfig();
        } else {
            engine::Log::Warning("An online game starts from its lobby");
        }
        return;
    }
    UpdateConfig();
    // A failed request answers with calm air, so the game starts either way.
    engine::Ref<GameConfigBase> self = this;
    // This share keeps the record alive until the answer comes and also tells which game asked for
    // it.
    std::shared_ptr<GameInfo> info = gameInfo;
    WeatherDB::GetInfo(info->scene, [self, info](const WeatherInfo& weather) {
        if (!self || self->gameInfo != info) {
            // The menu went away or was set up for another game meanwhile.
            return;
        }
        // The wind must be in the record before PlayConfig, which marks it ready to play.
        info->windSpeed = weather.windSpeed;
        info->windDirection = weather.windDirection;
        self->PlayConfig();
    });
}

void GameConfigBase::UpdateConfig() {
    gameInfo->numBots = GetNumBots();
    const OnlineManager* online = OnlineManager::instance();
    // In a room everyone present counts: 2 bots and 3 people give 5 players. Otherwise it is the
    // bots plus the local player.
    if (IsOnline() && online != nullptr && online->IsInRoom()) {
        gameInfo->numPlayers = gameInfo->numBots + online->GetNumPlayers();
        restoreOnStartMenu = false;
    } else {
        gameInfo->numPlayers = gameInfo->numBots + 1;
        restoreOnStartMenu = true;
    }
}

void GameConfigBase::PlayConfig() {
    // Repeated here because the wind arrives some time after the click, and the bot selector may
    // have changed since.
    UpdateConfig();
    // Only the club house's tournaments carry a tournament; none runs in this game yet.
    gameInfo->tournamentId = 0;
    gameInfo->tournamentFee = 0;
    gameInfo->distance = 0.0f;
    if (gameInfo->spectatorMode) {
        gameInfo->valuable = false;
    }
    // Raised last, when the other fields are filled in.
    gameInfo->goPlay = true;
}

// ---- lobby payloads ----

engine::NetValue::Array GameConfigBase::SerializePlayConfig() {
    engine::NetValue::Array data;
    data.reserve(options.size() + static_cast<std::size_t>(GetHiddenDataLength()));
    // A slot without a control still adds an empty text, so entry i belongs to option i. The wind
    // follows at n and n + 1, where CheckPlayConfig and ApplyPlayConfig look for it.
    for (int i = 0; i < NumOptions(); ++i) {
        data.emplace_back(GetString(i));
    }
    data.emplace_back(gameInfo->windSpeed);
    data.emplace_back(gameInfo->windDirection);
    return data;
}

bool GameConfigBase::Accepts(int index, const std::string& value) const {
    const UIControlBase* option = Option(index);
    if (option == nullptr || value.size() > kMaxValueText) {
        return false;
    }
    // A selector takes only a text from its own list and a checkbox only the exact words "true"
    // and "false". For other controls the length limit is the sole test.
    if (const auto* selector = dynamic_cast<const OptionSelectorBase*>(option)) {
        return std::find(selector->values.begin(), selector->values.end(), value) !=
               selector->values.end();
    }
    if (dynamic_cast<const Checkbox*>(option) != nullptr) {
        return value == "true" || value == "false";
    }
    return true;
}

std::string GameConfigBase::CheckPlayConfig(const engine::NetValue::Array& data,
                                            std::size_t expected) const {
    // Returns the reason for a refusal, or empty text if the data can be applied. `expected` must
    // be at least n + 2, because the size test is what makes reading the two wind entries valid.
    const std::size_t n = options.size();
    if (data.size() != expected) {
        return std::to_string(data.size()) + " entries where " + std::to_string(expected) +
               " were expected";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string* text = data[i].TryGet<std::string>();
        if (text == nullptr) {
            return "entry " + std::to_string(i) + " is no text";
        }
        if (!Accepts(static_cast<int>(i), *text)) {
            // The text is cut because being too long may be the very reason it was refused.
            return "option " + std::to_string(i) + " cannot take \"" +
                   text->substr(0, kMaxValueText) + "\"";
        }
    }
    const float* speed = data[n].TryGet<float>();
    const float* direction = data[n + 1].TryGet<float>();
    // The finite test is needed besides the sign test, since NaN is not below zero and would pass.
    // The direction may be negative.
    if (speed == nullptr || direction == nullptr || !std::isfinite(*speed) ||
        !std::isfinite(*direction) || *speed < 0.0f) {
        return "the wind is no pair of finite numbers";
    }
    if (n > numBotsId) {
        // The loop above has shown that this entry is text, so the pointer is not null. The count
        // must stay below kMaxPlayers, which leaves a place for one human.
        const auto bots = engine::ParseInt(data[numBotsId].TryGet<std::string>()->c_str(),
                                           engine::Culture::Invariant());
        if (!bots || *bots < 0 || *bots >= kMaxPlayers) {
            return "the number of computer opponents is out of range";
        }
    }
    return {};
}

// Follows the pointers without testing them, so it may run only on data that CheckPlayConfig has
// accepted.
void GameConfigBase::ApplyPlayConfig(const engine::NetValue::Array& data) {
    const std::size_t n = options.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (UIControlBase* option = Option(static_cast<int>(i))) {
            option->SetValue(*data[i].TryGet<std::string>(), true);
        }
    }
    gameInfo->windSpeed = *data[n].TryGet<float>();
    gameInfo->windDirection = *data[n + 1].TryGet<float>();
}

bool GameConfigBase::DeserializePlayConfig(const engine::NetValue::Array& data) {
    // All or nothing: the first bad entry refuses the whole array, and the options and wind stay
    // as they were.
    const std::string error =
        CheckPlayConfig(data, options.size() + static_cast<std::size_t>(GetHiddenDataLength()));
    if (!error.empty()) {
        RefusePayload("play configuration", error);
        return false;
    }
    ApplyPlayConfig(data);
    return true;
}

bool GameConfigBase::ApplyOptionChange(const engine::NetValue::Array& message) {
    // A message is exactly an option id followed by its new value as text. Each test returns
    // before anything is changed.
    if (message.size() != 2) {
        RefusePayload("option change", std::to_string(message.size()) + " entries");
        return false;
    }
    const std::int32_t* id = message[0].TryGet<std::int32_t>();
    const std::string* value = message[1].TryGet<std::string>();
    if (id == nullptr || value == nullptr) {
        RefusePayload("option change", "no option id and value text");
        return false;
    }
    if (Option(*id) == nullptr) {
        RefusePayload("option change", "no option " + std::to_string(*id));
        return false;
    }
    if (!Accepts(*id, *value)) {
        RefusePayload("option change", "option " + std::to_string(*id) + " cannot take \"" +
                                           value->substr(0, kMaxValueText) + "\"");
        return false;
    }
    // The bot count needs more than being in the selector's list, as it must also fit beside the
    // humans. Online with 4 places and 2 humans, "2" is taken and "3" refused.
    if (*id == numBotsId) {
        const auto bots = engine::ParseInt(*value, engine::Culture::Invariant());
        const int limit = IsOnline() ? gameInfo->numPlayers : kMaxPlayers;
        if (!bots || *bots < 0 || *bots + Humans() > limit) {
            RefusePayload("option change", "too many computer opponents");
            return false;
        }
    }
    // The first flag keeps the change from being sent back to the lobby it came from; the last one
    // highlights it for this player.
    SetValue(*id, *value, false, true, true);
    return true;
}

void GameConfigBase::RefusePayload(const std::string& what, const std::string& why) {
    engine::Log::Warning("Lobby " + what + " refused: " + why);
}

}  // namespace Tarsel
