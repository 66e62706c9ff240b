#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ClubHouseManager;
class ClubHousePlayersMenu;
class FriendsManager;
class MenuBase;
class ModeSelectionMenu;
class OnlineMatch;
class RatePlayer;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The club house under the menu canvas `canvas`: its manager on `managers`, with the shared
// "CONNECTING..." message, its retry panel, the loading objects and the header texts, and the
// club-house screens in place of the main menu's "MenuClubHouse" entry.
// The lobby-selection screen "MenuClubHouse" that the main menu's club-house entry opens.
MenuBase& BuildClubSelection(engine::SceneObject& canvas);

ClubHouseManager& BuildClubHouse(engine::SceneObject& canvas, engine::SceneObject& managers,
                                 OnlineMatch& match);

// The parts BuildClubHouse places: the mode of a new match, "MenuModeSelection" (its "GameMode"
// selector and "ButtonCreate"), and the players seen lately, "MenuClubHousePlayers" (a table of
// ten "Row" entries with their buttons, "ButtonClubHouse" to enter one).
ModeSelectionMenu& BuildModeSelection(engine::SceneObject& canvas);
ClubHousePlayersMenu& BuildClubHousePlayers(engine::SceneObject& canvas);

// The friends' manager on `managers` and, under `canvas`, the notification prompts (the modal
// "NotificationPrompt" and the small club-house invitation "NotificationPromptSilent") and the
// rating of the other players after an online game, "MenuRating", one column per turn. The home
// screen "MainMenu" (the canvas itself when it has none) gets the list of online announcements
// with its button, the member card, the activity ticker and the button of "MenuActivity".
FriendsManager& BuildSocialScreens(engine::SceneObject& canvas, engine::SceneObject& managers,
                                   OnlineMatch& match);

// A rating column on `object`: the rated player's nick and five star buttons.
RatePlayer& AddRatingColumn(engine::SceneObject& object);

}  // namespace Tarsel::Scenes
