/*
 * Builds the club house screens, the social screens of the home menu and the rating menu, and
 * wires their buttons to the managers. BuildClubHouse adds the manager and its lobby, which in
 * turn creates the mode selection and the table of recent players. It looks up the lobby selection
 * on the canvas, so BuildClubSelection has to run before it. BuildSocialScreens hands its
 * notifications to the player rows it finds, so it belongs after the club house. Menus and
 * templates are left switched off, and click listeners test their target before they use it.
 */
#include "scenes/ClubHouseScreens.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/PlayerProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "online/OnlineMatch.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "platform/SpriteSelector.h"
#include "presentation/InterfaceSound.h"
#include "round/GolfManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "social/FriendsManager.h"
#include "social/MemberCard.h"
#include "social/MenuRating.h"
#include "social/PlayerNotifications.h"
#include "social/PlayersActivity.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;
using MenuParts::Child;
using MenuParts::SolidSprite;

engine::RichText& Label(SceneObject& parent, const std::string& name) {
    return MenuParts::Text(parent, name);
}

engine::Button& AddButton(SceneObject& parent, const std::string& name) {
    return MenuParts::Button(parent, name);
}

}  // namespace

// The mode of a new match: one selector whose values are the score types' ids.
ModeSelectionMenu& BuildModeSelection(SceneObject& canvas) {
    SceneObject& object = Child(canvas, "MenuModeSelection");
    auto& menu = object.AddComponent<ModeSelectionMenu>();
    std::vector<std::string> values;
    std::vector<std::string> names;
    // Number and shown name stay together in one pair, and the loop splits them into two lists
    // whose positions must agree: entry 4 holds the number of ScoreType::Minigolf in values and
    // "Mini Golf" in names. Add or move a mode here, not in one of the lists.
    for (const auto& [id, name] :
         {std::pair{ScoreType::Classic, "Golf Course"}, std::pair{ScoreType::Points, "ZELK"},
          std::pair{ScoreType::Distance, "Driving Range"},
          std::pair{ScoreType::PuttingGreen, "Putting Green"},
          std::pair{ScoreType::Minigolf, "Mini Golf"}}) {
        values.push_back(std::to_string(static_cast<int>(id)));
        names.emplace_back(name);
    }
    OptionSelector& mode = MenuParts::Selector(object, "GameMode", std::move(values));
    // Both lists have been moved from after this line and must not be read again.
    mode.showingValues = std::move(names);
    menu.options.emplace_back(&mode);
    engine::Ref<ModeSelectionMenu> ref(&menu);
    AddButton(object, "ButtonCreate").onClick.AddListener([ref] {
        if (ref) {
            ref->CreateMatch();
        }
    });
    object.SetActive(false);
    return menu;
}

// The players seen lately, a page of ten, with the buttons of each row.
ClubHousePlayersMenu& BuildClubHousePlayers(SceneObject& canvas) {
    SceneObject& object = Child(canvas, "MenuClubHousePlayers");
    auto& menu = object.AddComponent<ClubHousePlayersMenu>();
    SceneObject& enter = Child(object, "ButtonClubHouse");
    enter.AddComponent<engine::Button>().onClick.AddListener([] {
        // An empty name lets the service choose a club house with room.
        if (ClubHouseManager* manager = ClubHouseManager::instance()) {
            manager->ConnectClubHouse("");
        }
    });
    menu.btnClubHouse = &enter;
    engine::Ref<ClubHousePlayersMenu> ref(&menu);
    AddButton(object, "ButtonExit").onClick.AddListener([ref] {
        if (ref) {
            ref->Disconnect();
        }
    });
    SceneObject& online = Child(object, "OnlinePlayers");
    auto& table = online.AddComponent<OnlinePlayersTable>();
    table.rows = &Child(online, "Rows");
    // Searched once for the ten rows, inactive objects included. The result may be null and is
    // passed on as it is, so the profile has to be on the canvas before this call if the rows are
    // to have it.
    auto* profile = canvas.GetComponentInChildren<PlayerProfile>(true);
    for (int i = 0; i < 10; ++i) {
        SceneObject& line = Child(*table.rows, "Row" + std::to_string(i));
        auto& row = line.AddComponent<PlayerTableRow>();
        row.rNick = &Label(line, "Nick");
        row.rConnection = &Label(line, "Connection");
        row.rStatus = &Label(line, "Status");
        row.rPlayerNum = &Label(line, "PlayerNum");
        row.imgConnection = &Child(line, "Connection").AddComponent<engine::Image>();
        row.sprOnline = SolidSprite("Online", engine::Color::green());
        row.sprOffline = SolidSprite("Offline", engine::Color::grey());
        row.friendMark = &Child(line, "Friend");
        row.bPlayer = &AddButton(line, "ButtonPlayer");
        row.bGo = &AddButton(line, "ButtonGo");
        row.txtGo = &Label(row.bGo->gameObject(), "Text");
        row.bCallPlay = &AddButton(line, "ButtonCallPlay");
        row.bInvite = &AddButton(line, "ButtonInvite");
        row.bPending = &AddButton(line, "ButtonPending");
        row.bDelete = &AddButton(line, "ButtonDelete");
        engine::Ref<PlayerTableRow> rowRef(&row);
        row.bInvite->onClick.AddListener([rowRef] {
            if (rowRef) {
                rowRef->AddFriend();
            }
        });
        // A pending request is cancelled; a friendship ended.
        for (auto [button, cancel] :
             {std::pair{row.bPending, true}, std::pair{row.bDelete, false}}) {
            // Not every compiler lets a lambda capture a structured binding by name, so cancel is
            // copied into a capture of its own. The pending button ends up calling
            // DeleteFriend(true) and the delete button DeleteFriend(false).
            button->onClick.AddListener([rowRef, cancel = cancel] {
                if (rowRef) {
                    rowRef->DeleteFriend(cancel);
                }
            });
        }
        row.playerProfile = profile;
        // Called after the labels, buttons and profile are set, so that clearing the row finds its
        // parts in place.
        row.Clean();
        table.pageRows.emplace_back(&row);
    }
    object.SetActive(false);
    return menu;
}

namespace {

// The club-house screen with its eight player places and its match-row template.
ClubMenuV2& BuildClubMenu(SceneObject& canvas, ClubHouseManager& manager) {
    SceneObject& object = Child(canvas, "MenuClubHouseLobby");
    auto& menu = object.AddComponent<ClubMenuV2>();
    SceneObject& players = Child(object, "Players");
    for (int i = 0; i < 8; ++i) {
        auto& entry = Label(players, "Player" + std::to_string(i));
        entry.gameObject().SetActive(false);
        menu.txtPlayerList.emplace_back(&entry);
    }
    menu.matchList = &Child(object, "Matches");
    menu.txtMessage = &Child(object, "NoMatches");
    engine::Ref<ClubHouseManager> m(&manager);
    // The helper borrows object by reference, which works because it is called only inside this
    // function. What outlives the function is the action, moved into the button's listener, so the
    // actions below capture their Refs by value.
    auto button = [&](const std::string& name, std::function<void()> action) -> SceneObject& {
        SceneObject& b = Child(object, name);
        b.AddComponent<engine::Button>().onClick.AddListener(std::move(action));
        return b;
    };
    // A new match first asks for its mode.
    engine::Ref<ModeSelectionMenu> modes(&BuildModeSelection(canvas));
    menu.btnCreate = &button("Create", [modes] {
        if (modes) {
            modes->OpenModeSelection();
        }
    });
    menu.btnTournament = &button("CreateTournament", [m] {
        if (m) {
            m->CreateTournamentMatch();
        }
    });
    engine::Ref<ClubMenuV2> ref(&menu);
    menu.chkFriends = &button("FriendsOnly", [ref] {
        if (ref) {
            ref->FriendsOnly();
        }
    });
    menu.sprChecked = &Child(*menu.chkFriends, "Checked");
    menu.sprUnchecked = &Child(*menu.chkFriends, "Unchecked");
    menu.sprChecked->SetActive(false);
    button("Exit", [ref] {
        if (ref) {
            ref->Disconnect();
        }
    });
    // The players screen is also a child of the canvas. BuildClubHouse reads this field to give
    // the lobby selection a button for it.
    menu.playersMenu = &BuildClubHousePlayers(canvas);
    button("Players", [ref] {
        if (ref) {
            ref->Switch();
        }
    });
    // The template sits beside the Matches list, not in it, so it does not count as one of the
    // list's rows. Its Join button gets no listener here.
    SceneObject& row = Child(object, "MatchTemplate");
    auto& match = row.AddComponent<MatchRow>();
    match.txtTimeLeft = &Label(row, "TimeLeft");
    match.txtCreator = &Label(row, "Creator");
    match.txtGameMode = &Label(row, "GameMode");
    match.txtPlayers = &Label(row, "Players");
    SceneObject& join = Child(row, "Join");
    match.btnJoin = &join.AddComponent<engine::Button>();
    match.txtButtonJoin = &Label(join, "Text");
    match.imgFriends = &Child(row, "Friends");
    row.SetActive(false);
    menu.matchTemplate = &row;
    object.SetActive(false);
    return menu;
}

}  // namespace

MenuBase& BuildClubSelection(SceneObject& canvas) {
    SceneObject& object = Child(canvas, "MenuClubHouse");
    auto& menu = object.AddComponent<ClubSelectionMenu>();
    SceneObject& content = Child(object, "Content");
    menu.content = &content.AddComponent<engine::RectTransform>();
    // Each language gets a column under Content at its own index in kLanguages, so the columns
    // array has to keep the same length and order.
    for (std::size_t i = 0; i < ClubSelectionMenu::kLanguages.size(); ++i) {
        menu.columns[i] = &Child(content, ClubSelectionMenu::kLanguages[i]);
    }
    SceneObject& button = Child(object, "LobbyTemplate");
    button.AddComponent<engine::Button>();
    auto& info = button.AddComponent<LobbyInfo>();
    info.txtName = &Label(button, "Name");
    info.txtPlayers = &Label(button, "Players");
    button.SetActive(false);
    menu.btnTemplate = &button;
    object.SetActive(false);
    return menu;
}

// The order matters in two places: the manager is added first because the lobby's listeners refer
// to it, and the lobby is built before the players button at the end, which opens the lobby's
// players screen.
ClubHouseManager& BuildClubHouse(SceneObject& canvas, SceneObject& managers, OnlineMatch& match) {
    auto& manager = managers.AddComponent<ClubHouseManager>();
    manager.onlineMatch = &match;
    SceneObject& root = Child(canvas, "ClubHouse");
    manager.message = &MenuParts::Message(root, "ClubHouseMessage");
    manager.retryMessage = &AddRetryPanel(root, "ClubHouseRetry");
    SceneObject& background = Child(root, "LoadingBackground");
    SceneObject& loading = Child(root, "Loading");
    background.SetActive(false);
    loading.SetActive(false);
    manager.loadingBackground = &background;
    manager.loading = &loading;
    SceneObject& header = Child(root, "Header");
    manager.playerName = &Child(header, "PlayerName").AddComponent<engine::Text>("");
    manager.playerLocation = &Child(header, "PlayerLocation").AddComponent<engine::Text>("");
    manager.txtTitle = &Child(header, "Title").AddComponent<engine::Text>("");
    manager.clubMenuV2 = &BuildClubMenu(canvas, manager);
    // This menu is found, not built. BuildClubSelection leaves it inactive, so the search has to
    // include inactive objects; if the menu is not on the canvas yet, the players button below is
    // not added.
    manager.clubSelectionMenu = canvas.GetComponentInChildren<ClubSelectionMenu>(true);
    // The players seen lately are also shown from the lobby selection, before entering.
    if (manager.clubSelectionMenu && manager.clubMenuV2) {
        engine::Ref<ClubHousePlayersMenu> players(manager.clubMenuV2->playersMenu);
        AddButton(manager.clubSelectionMenu->gameObject(), "ButtonPlayers")
            .onClick.AddListener([players] {
                // The menu manager is looked up at each click, so none has to exist while the
                // screens are built.
                MenuManager* menus = MenuManager::main();
                if (players && menus != nullptr) {
                    menus->Open(*players);
                }
            });
    }
    return manager;
}

// The most players of an online game.
constexpr int kMaxTurns = 4;
constexpr int kActivityRows = 10;
constexpr float kActivityStripWidth = 1200.0f;

namespace {

// A single opaque pixel in red, green, blue, alpha order: the gameWin icon is 80, 200, 80, 255, a
// plain green.
std::shared_ptr<engine::Texture> Sprite(const std::string& name, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b) {
    return std::make_shared<engine::Texture>(name, 1, 1, std::vector<std::uint8_t>{r, g, b, 255});
}

// Takes the base class, so one helper opens both the member card and the activity menu. The target
// is stored as a Ref in the listener; a click does nothing if that Ref is empty or there is no
// main menu manager.
engine::Button& OpenButton(SceneObject& parent, const std::string& name, MenuBase& menu) {
    auto& button = Child(parent, name).AddComponent<engine::Button>();
    engine::Ref<MenuBase> target(&menu);
    button.onClick.AddListener([target] {
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && target) {
            menus->Open(*target);
        }
    });
    return button;
}

// The list of online announcements and its button, on the home screen.
void BuildNotificationList(SceneObject& home, PlayerNotifications& notifications) {
    SceneObject& container = Child(home, "Notifications");
    container.SetActive(false);
    SceneObject& entry = Child(home, "NotificationTemplate");
    auto& data = entry.AddComponent<NotificationData>();
    data.txtTitle = &Label(entry, "Title");
    data.txtMessage = &Label(entry, "Message");
    entry.SetActive(false);
    SceneObject& button = Child(home, "ButtonNotifications");
    notifications.notificationsSprite = Sprite("notifications", 200, 200, 200);
    notifications.unreadNotificationsSprite = Sprite("notificationsUnread", 255, 80, 40);
    auto& image = button.AddComponent<engine::Image>();
    // The button starts with the grey picture; the orange one is only stored in notifications
    // here.
    image.SetSprite(notifications.notificationsSprite);
    engine::Ref<PlayerNotifications> ref(&notifications);
    button.AddComponent<engine::Button>().onClick.AddListener([ref] {
        if (ref) {
            ref->ToggleNotifications();
        }
    });
    notifications.notificationTemplate = &entry;
    notifications.notificationContainer = &container;
    notifications.notificationsButtonImage = &image;
    notifications._useOnlineNotifications = true;
}

// The member card, the activity ticker and the button of the activity table.
void BuildHomeSocial(SceneObject& canvas, SceneObject& home) {
    // The member card is a screen of its own: it asks the services only when the player opens it.
    SceneObject& cardScreen = Child(canvas, "MenuMemberCard");
    // Switched off before the card is added below it, so that building the home screen does not
    // wake the card.
    cardScreen.SetActive(false);
    auto& cardMenu = cardScreen.AddComponent<MenuBase>();
    SceneObject& card = Child(cardScreen, "MemberCard");
    auto& member = card.AddComponent<MemberCard>();
    member.memberName = &Label(card, "Name");
    member.memberNumber = &Label(card, "Number");
    member.imageAvatar = &Child(card, "Avatar").AddComponent<engine::Image>();
    OpenButton(home, "ButtonMemberCard", cardMenu);

    SceneObject& strip = Child(home, "PlayersActivity");
    auto& stripRect = strip.AddComponent<engine::RectTransform>();
    // The strip is 1200 wide and 40 high. The ticker gets this rectangle as its panel, and the
    // text is a child with a rectangle of its own, so it can be moved against the strip.
    stripRect.sizeDelta = engine::Vector2(kActivityStripWidth, 40.0f);
    SceneObject& text = Child(strip, "Text");
    text.AddComponent<engine::RectTransform>();
    auto& ticker = strip.AddComponent<PlayersActivity>();
    ticker.panel = &stripRect;
    ticker.textActivity = &text.AddComponent<engine::RichText>("");

    SceneObject& menuObject = Child(canvas, "MenuActivity");
    auto& menu = menuObject.AddComponent<ActivityMenu>();
    // Table and menu share one object, so switching the menu's object on or off does the same to
    // the table.
    auto& table = menuObject.AddComponent<ActivityTable>();
    table.msgError = &Child(menuObject, "Error");
    table.loadingIcon = &Child(menuObject, "Loading");
    table.msgError->SetActive(false);
    table.loadingIcon->SetActive(false);
    // The order gives an icon's position in each row's selector: 0 achievement, 1 tournament win,
    // 2 game win. The ten rows share the same three textures.
    const std::array<std::shared_ptr<engine::Texture>, 3> icons{
        Sprite("achievement", 255, 215, 0), Sprite("tournamentWin", 60, 160, 255),
        Sprite("gameWin", 80, 200, 80)};
    for (int i = 0; i < kActivityRows; ++i) {
        SceneObject& line = Child(menuObject, "Row" + std::to_string(i));
        auto& row = line.AddComponent<ActivityRow>();
        row.fields.emplace_back(&Label(line, "Text"));
        SceneObject& iconObject = Child(line, "Icon");
        iconObject.AddComponent<engine::Image>();
        auto& icon = iconObject.AddComponent<SpriteSelector>();
        icon.objects.assign(icons.begin(), icons.end());
        iconObject.SetActive(false);
        row.icon = &icon;
        table.pageRows.emplace_back(&row);
    }
    engine::Ref<ActivityTable> tableRef(&table);
    auto& previous = Child(menuObject, "ButtonPrevious").AddComponent<engine::Button>();
    previous.onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->PrevPage();
        }
    });
    auto& next = Child(menuObject, "ButtonNext").AddComponent<engine::Button>();
    next.onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->NextPage();
        }
    });
    table.btnPrevPage = &previous;
    table.btnNextPage = &next;
    menuObject.SetActive(false);
    OpenButton(home, "ButtonActivity", menu);
}

}  // namespace

RatePlayer& AddRatingColumn(SceneObject& object) {
    auto& column = object.AddComponent<RatePlayer>();
    column.txtPlayer = &Label(object, "Player");
    // Stars count from 1 while the list counts from 0: "Star3" is stars[2] and its click calls
    // OnChangeRating(3). The star number is captured by value, because the loop variable is gone
    // by the time of a click.
    for (int star = 1; star <= RatePlayer::kStars; ++star) {
        SceneObject& starObject = Child(object, "Star" + std::to_string(star));
        column.stars.emplace_back(&starObject.AddComponent<engine::Image>());
        engine::Ref<RatePlayer> rated(&column);
        starObject.AddComponent<engine::Button>().onClick.AddListener([rated, star] {
            if (rated) {
                rated->OnChangeRating(star);
            }
        });
    }
    return column;
}

// Notifications are created first, since the prompt, the player rows, the home list and the
// friends manager are all given them. Call this once the player rows and the home screen are on
// the canvas, because both are searched for there.
FriendsManager& BuildSocialScreens(SceneObject& canvas, SceneObject& managers, OnlineMatch& match) {
    auto& notifications = managers.AddComponent<PlayerNotifications>();
    SceneObject& promptObject = Child(canvas, "NotificationPrompt");
    auto& prompt = promptObject.AddComponent<NotificationData>();
    prompt.txtTitle = &Label(promptObject, "Title");
    prompt.txtMessage = &Label(promptObject, "Message");
    // Each pair holds the address of a prompt field and the name of its button, so the loop writes
    // the five fields through slot. They have to be filled before btnPlay is used just below. The
    // buttons get no listener here.
    for (auto [slot, name] :
         {std::pair{&prompt.btnPlay, "ButtonPlay"}, std::pair{&prompt.btnReject, "ButtonReject"},
          std::pair{&prompt.btnAccept, "ButtonAccept"}, std::pair{&prompt.btnOk, "ButtonOk"},
          std::pair{&prompt.btnCancel, "ButtonCancel"}}) {
        SceneObject& button = Child(promptObject, name);
        button.AddComponent<engine::Button>();
        *slot = &button;
    }
    prompt.txtPlay = &Label(*prompt.btnPlay, "Text");
    prompt.onlineMatch = &match;
    prompt.playerNotifications = &notifications;
    promptObject.SetActive(false);
    SceneObject& silentObject = Child(canvas, "NotificationPromptSilent");
    auto& silent = silentObject.AddComponent<NotificationSilentData>();
    silent.txtMessage = &Label(silentObject, "Message");
    silent.btnGo = &Child(silentObject, "ButtonGo");
    silent.btnGo->AddComponent<engine::Button>();
    silent.btnDismiss = &Child(silentObject, "ButtonDismiss");
    silent.btnDismiss->AddComponent<engine::Button>();
    silentObject.SetActive(false);
    notifications.notificationPrompt = &prompt;
    notifications.notificationPromptSilent = &silent;
    // Reaches the rows already on the canvas, those of inactive menus included, since the players
    // screen is built inactive. A row created after this call gets no notifications from here.
    for (auto* row : canvas.GetComponentsInChildren<PlayerTableRow>(true)) {
        row->playerNotifications = &notifications;
    }
    // Read once, at build time: whatever instance() returns now is what the two prompts are given.
    prompt.interfaceSound = InterfaceSound::instance();
    silent.sound = InterfaceSound::instance();
    // The home screen carries the list, the member card and the ticker; a device without one
    // (a second test device) carries them on its canvas.
    engine::Transform* homeTransform = canvas.transform().Find("MainMenu");
    SceneObject& home = homeTransform != nullptr ? homeTransform->gameObject() : canvas;
    BuildNotificationList(home, notifications);
    BuildHomeSocial(canvas, home);

    auto& friends = managers.AddComponent<FriendsManager>();
    friends.playerNotifications = &notifications;
    SceneObject& message = Child(canvas, "FriendsMessage");
    friends.txtMessage = &message.AddComponent<engine::RichText>("");
    message.SetActive(false);

    SceneObject& ratingObject = Child(canvas, "MenuRating");
    auto& menuRating = ratingObject.AddComponent<MenuRating>();
    menuRating.rating = &Child(ratingObject, "Rating");
    // One column per turn, counted from 0, so Column2 belongs to turn 2 and its button calls
    // Rate(2). The lists columns and buttons grow together and share that index.
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        SceneObject& columnObject = Child(*menuRating.rating, "Column" + std::to_string(turn));
        auto& column = AddRatingColumn(columnObject);
        // The rate button added below is a child of this column, so it is hidden with it and comes
        // up when the column is shown.
        columnObject.SetActive(false);
        menuRating.columns.emplace_back(&column);
        auto& rate = Child(columnObject, "ButtonRate").AddComponent<engine::Button>();
        engine::Ref<MenuRating> menu(&menuRating);
        rate.onClick.AddListener([menu, turn] {
            if (menu) {
                menu->Rate(turn);
            }
        });
        menuRating.buttons.emplace_back(&rate);
    }
    engine::Ref<MenuRating> menu(&menuRating);
    Child(ratingObject, "ButtonExit").AddComponent<engine::Button>().onClick.AddListener([menu] {
        if (menu) {
            menu->RateAndExit();
        }
    });
    ratingObject.SetActive(false);
    // A scene without a golf manager still gets the rating menu, but the two are not linked then:
    // a manager made later is not given the menu here.
    if (GolfManager* gm = GolfManager::instance()) {
        gm->menuRating = &menuRating;
    }
    return friends;
}

}  // namespace Tarsel::Scenes
