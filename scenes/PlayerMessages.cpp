/*
 * Builds the screens that tell or ask the player something in an online game: a question window
 * and a short notice on a canvas of their own, the list of awaited players, and the screens for a
 * lost connection. Each builder makes the objects, gives the menu component references to its
 * texts and buttons, and connects the clicks to the component's methods. The windows and screens
 * are left hidden. The first builder makes its canvas under the given parent, while the other two
 * add screens to a canvas that the caller supplies.
 */
#include "scenes/PlayerMessages.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "online/MenuRetryConnection.h"
#include "online/MenuWaitOpponents.h"
#include "online/MessageManager.h"
#include "online/MessagePanel.h"
#include "online/UserMessage.h"
#include "platform/MenuMessage.h"
#include "round/GolfManager.h"
#include "scenes/ClubHouseScreens.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

engine::RectTransform& AddRect(SceneObject& object, engine::Vector2 position,
                               engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// The position is measured from the parent's centre. Raycasts are off so that the text does not
// catch a press meant for the button under it.
engine::RichText& AddText(SceneObject& parent, const std::string& name, engine::Vector2 position) {
    SceneObject& object = Child(parent, name);
    AddRect(object, position, engine::Vector2(1200.0f, 100.0f));
    auto& text = object.AddComponent<engine::RichText>("");
    text.raycastTarget = false;
    return text;
}

// As the label takes no raycasts, the image on the button's own object is what is left for the
// pointer to hit.
engine::Button& AddButton(SceneObject& parent, const std::string& name, const std::string& label,
                          engine::Vector2 position) {
    SceneObject& object = Child(parent, name);
    AddRect(object, position, engine::Vector2(400.0f, 100.0f));
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    AddText(object, "Text", engine::Vector2(0.0f, 0.0f)).SetText(label);
    return button;
}

// The anchors at the canvas corners make the screen as large as the canvas. It is returned active,
// so the caller has to hide it once it is filled.
SceneObject& AddFullScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& screen = Child(canvas, name);
    auto& rect = screen.AddComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vector2(0.0f, 0.0f);
    rect.anchorMax = engine::Vector2(1.0f, 1.0f);
    rect.sizeDelta = engine::Vector2(0.0f, 0.0f);
    return screen;
}

}  // namespace

MessageManager& BuildPlayerMessages(SceneObject& parent) {
    auto& manager = parent.AddComponent<MessageManager>();
    SceneObject& canvas = Child(parent, "UserMessageCanvas");
    // In front of the player at eye height, as the menus are.
    canvas.transform().SetPosition(engine::Vector3(0.0f, 1.6f, 1.4f));
    // One unit is a millimetre under an unscaled parent, so the 1600 by 900 canvas is 1.6 m wide
    // and 0.9 m high.
    canvas.transform().SetLocalScale(engine::Vector3(0.001f, 0.001f, 0.001f));
    canvas.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(1600.0f, 900.0f);
    canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    canvas.AddComponent<engine::GraphicRaycaster>();

    SceneObject& window = Child(canvas, "UserMessage");
    AddRect(window, engine::Vector2(0.0f, 0.0f), engine::Vector2(1400.0f, 700.0f));
    window.AddComponent<engine::Image>();
    auto& message = window.AddComponent<UserMessage>();
    message.title = &AddText(window, "Title", engine::Vector2(0.0f, 250.0f));
    message.message = &AddText(window, "Message", engine::Vector2(0.0f, 50.0f));
    SceneObject& options = Child(window, "Options");
    // The width comes from the component's own size for three buttons, since all three answers are
    // laid out here.
    AddRect(options, engine::Vector2(0.0f, -220.0f), engine::Vector2(message.size3Btn, 120.0f));
    message.optionsContainer = &options;

    engine::Ref<UserMessage> self = &message;
    // One row per answer. The member pointers let a single loop fill the matching button and label
    // fields and connect the matching handler. At 250 wide and 270 apart, the buttons leave gaps
    // of 20.
    struct Answer {
        const char* name;
        float x;
        engine::Ref<SceneObject> UserMessage::*button;
        engine::Ref<engine::RichText> UserMessage::*label;
        void (UserMessage::*click)();
    };
    for (const Answer& a :
         {Answer{"Yes", -270.0f, &UserMessage::btnYes, &UserMessage::txtYes,
                 &UserMessage::OnYesClicked},
          Answer{"No", 0.0f, &UserMessage::btnNo, &UserMessage::txtNo, &UserMessage::OnNoClicked},
          Answer{"Cancel", 270.0f, &UserMessage::btnCancel, &UserMessage::txtCancel,
                 &UserMessage::OnCancelClicked}}) {
        SceneObject& object = Child(options, std::string("Button") + a.name);
        AddRect(object, engine::Vector2(a.x, 0.0f), engine::Vector2(250.0f, 100.0f));
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        message.*a.button = &object;
        message.*a.label = &AddText(object, "Text", engine::Vector2(0.0f, 0.0f));
        // Copied out because `a` refers to a list that is gone after the loop, while the listener
        // lives on.
        auto click = a.click;
        button.onClick.AddListener([self, click] {
            if (self) {
                ((*self).*click)();
            }
        });
    }
    window.SetActive(false);
    manager.menuMessage = &message;
    // A one-line notice beside the window, for what needs no answer; hidden until shown.
    SceneObject& notice = Child(canvas, "MessagePanel");
    // The window reaches up to 350 and the notice spans 360 to 440, so it clears the window and
    // stays inside the canvas edge at 450.
    AddRect(notice, engine::Vector2(0.0f, 400.0f), engine::Vector2(1200.0f, 80.0f));
    notice.AddComponent<MessagePanel>().txtMessage =
        &AddText(notice, "Text", engine::Vector2(0.0f, 0.0f));
    notice.SetActive(false);
    return manager;
}

MenuWaitOpponents& BuildWaitOpponentsMenu(SceneObject& canvas) {
    SceneObject& screen = AddFullScreen(canvas, "MenuWaitOpponents");
    auto& menu = screen.AddComponent<MenuWaitOpponents>();
    AddText(screen, "Title", engine::Vector2(0.0f, 350.0f))
        .SetText("WAITING FOR THE OTHER PLAYERS");
    engine::Ref<MenuWaitOpponents> self = &menu;
    // The rows stand at 200, 90, -20 and -130, each 100 high with a gap of 10. The names, remove
    // buttons, ratings and rows are parallel lists indexed by seat, so each pass must add exactly
    // one entry to each.
    for (int seat = 0; seat < 4; ++seat) {
        SceneObject& row = Child(screen, "Player" + std::to_string(seat + 1));
        AddRect(row, engine::Vector2(0.0f, 200.0f - 110.0f * static_cast<float>(seat)),
                engine::Vector2(1200.0f, 100.0f));
        menu.txtPlayerNames.emplace_back(&AddText(row, "Nick", engine::Vector2(-250.0f, 0.0f)));
        SceneObject& remove = Child(row, "ButtonRemove");
        AddRect(remove, engine::Vector2(400.0f, 0.0f), engine::Vector2(300.0f, 90.0f));
        remove.AddComponent<engine::Image>();
        auto& button = remove.AddComponent<engine::Button>();
        AddText(remove, "Text", engine::Vector2(0.0f, 0.0f)).SetText("REMOVE");
        // The seat passed on counts from zero, although the row's name counts from one: Player1
        // removes seat 0.
        button.onClick.AddListener([self, seat] {
            if (self) {
                self->OnRemovePlayerClicked(seat);
            }
        });
        menu.btnRemove.emplace_back(&button);
        // How the player rates the one he removes.
        SceneObject& rating = Child(row, "Rating");
        AddRect(rating, engine::Vector2(100.0f, 0.0f), engine::Vector2(300.0f, 90.0f));
        menu.ratings.emplace_back(&AddRatingColumn(rating));
        row.SetActive(false);
        menu.rows.emplace_back(&row);
    }
    menu.txtError = &AddText(screen, "Error", engine::Vector2(0.0f, -300.0f));
    menu.txtError->gameObject().SetActive(false);
    screen.SetActive(false);
    return menu;
}

// Makes three sibling screens: the retry screen, the question about going on offline and the
// notice of removal. The returned menu holds references to the other two, and all three start
// hidden.
MenuRetryConnection& BuildRetryConnectionMenu(SceneObject& canvas) {
    SceneObject& screen = AddFullScreen(canvas, "MenuRetryConnection");
    auto& menu = screen.AddComponent<MenuRetryConnection>();
    engine::RichText& check = AddText(screen, "CheckConnection", engine::Vector2(0.0f, 200.0f));
    check.SetText("CONNECTION LOST. PLEASE CHECK YOUR CONNECTION AND RETRY");
    menu.txtCheckConnection = &check.gameObject();
    // Stands in the same place as the text above it, so only one of the two may show at a time;
    // the request to check the connection comes first.
    engine::RichText& retrying = AddText(screen, "Retrying", engine::Vector2(0.0f, 200.0f));
    retrying.SetText("RETRYING...");
    retrying.gameObject().SetActive(false);
    menu.txtRetrying = &retrying.gameObject();
    engine::Ref<MenuRetryConnection> self = &menu;
    menu.btnRetry = &AddButton(screen, "ButtonRetry", "RETRY", engine::Vector2(-250.0f, -150.0f));
    menu.btnRetry->onClick.AddListener([self] {
        if (self) {
            self->OnRetryClicked();
        }
    });
    menu.btnFinish = &AddButton(screen, "ButtonContinueOffline", "CONTINUE OFFLINE",
                                engine::Vector2(250.0f, -150.0f));
    menu.btnFinish->onClick.AddListener([self] {
        if (self) {
            self->OnContinueOfflineClicked();
        }
    });

    // The answer to going on alone: OK goes on offline, Cancel comes back here.
    SceneObject& confirm = AddFullScreen(canvas, "MenuConfirmPlayOffline");
    auto& message = confirm.AddComponent<MenuMessage>();
    // With both closing flags off, what happens after an answer is left to the retry menu, which
    // gets this message as confirmPlayOffline.
    message.closeOnOk = false;
    message.closeOnCancel = false;
    message.restoreOnStartMenu = false;
    message.message = &AddText(confirm, "Message", engine::Vector2(0.0f, 150.0f));
    message.message->SetText(
        "The other players will go on without you. Continue this game offline?");
    message.btnOk =
        &AddButton(confirm, "ButtonOk", "OK", engine::Vector2(-250.0f, -150.0f)).gameObject();
    message.btnCancel =
        &AddButton(confirm, "ButtonCancel", "CANCEL", engine::Vector2(250.0f, -150.0f))
             .gameObject();
    engine::Ref<MenuMessage> confirmRef = &message;
    // The message keeps objects, not buttons, so the button is fetched again. AddButton has just
    // put one there, so the result is not null.
    message.btnOk->GetComponent<engine::Button>()->onClick.AddListener([confirmRef] {
        if (confirmRef) {
            confirmRef->OnOKClicked();
        }
    });
    message.btnCancel->GetComponent<engine::Button>()->onClick.AddListener([confirmRef] {
        if (confirmRef) {
            confirmRef->OnCancelClicked();
        }
    });
    confirm.SetActive(false);
    menu.confirmPlayOffline = &message;

    // A player the others removed while he was away: his online game ends here.
    SceneObject& kicked = AddFullScreen(canvas, "MenuPlayerRemoved");
    auto& kickedMenu = kicked.AddComponent<MenuBase>();
    kickedMenu.restoreOnStartMenu = false;
    AddText(kicked, "Message", engine::Vector2(0.0f, 150.0f))
        .SetText("THE OTHER PLAYERS REMOVED YOU FROM THIS GAME");
    AddButton(kicked, "ButtonMainMenu", "MAIN MENU", engine::Vector2(0.0f, -150.0f))
        .onClick.AddListener([] {
            // Looked up at the click, so nothing needs capturing; without a GolfManager the press
            // does nothing.
            if (GolfManager* gm = GolfManager::instance()) {
                gm->GoMainMenu();
            }
        });
    kicked.SetActive(false);
    menu.menuKicked = &kickedMenu;
    screen.SetActive(false);
    return menu;
}

}  // namespace Tarsel::Scenes
