/*
 * Polls the friends service for unread notifications and turns them into dialogs the player can
 * answer. In a reply, Online rows fill a list of entries, and the first row of another type goes
 * to the silent prompt if it is a club-house request, else to the main prompt. NotificationData
 * binds the buttons to that row, and its answers end in CloseDialog, which hides the dialog and
 * reports the row as read. The _activePrompt flag holds back further polled rows while one is
 * being answered. Local messages and choices borrow the same main prompt without a service row.
 */
#include "social/PlayerNotifications.h"

#include <algorithm>
#include <utility>

#include "account/PlayerManager.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "presentation/InterfaceSound.h"
#include "round/GolfManager.h"
#include "social/FriendsDB.h"
#include "social/FriendsManager.h"

namespace Tarsel {

namespace {

// Key of the repeating sound timer: InvokeRepeating and CancelInvoke must use the same name, or
// the ringing could not be stopped.
constexpr const char* kSoundCall = "NotificationSound";

// An assigned sound player wins over the shared instance. The result can be null, so callers test
// it.
InterfaceSound* Sounds(const engine::Ref<InterfaceSound>& sounds) {
    return sounds ? sounds.get() : InterfaceSound::instance();
}

std::string Translated(const std::string& text) {
    return LocalizationManager::TranslateText(text);
}

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

// ---- NotificationData ----

void NotificationData::PlaySound() {
    if (InterfaceSound* sounds = Sounds(interfaceSound)) {
        sounds->PlayNotification();
    }
}

void NotificationData::RepeatSound() {
    // Drops a running timer first; otherwise a second call would leave two of them ringing.
    CancelInvoke(kSoundCall);
    // Only while the prompt is shown: a hidden one rings no more.
    InvokeRepeating(kSoundCall, 0.0f, _timeBetweenRequestPrompts, [this] {
        if (gameObject().activeSelf()) {
            PlaySound();
        }
    });
}

void NotificationData::StopSound() {
    CancelInvoke(kSoundCall);
}

void NotificationData::Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Makes the action the button's sole listener, adding a Button component if the object has none.
// Replacing matters because one button serves several kinds of notification: with listeners piling
// up, a click would also run the action of an earlier row. A null action leaves the button without
// a response.
void NotificationData::OnClick(engine::SceneObject* button, Action action) {
    if (button == nullptr) {
        return;
    }
    auto* b = button->GetComponent<engine::Button>();
    if (b == nullptr) {
        b = &button->AddComponent<engine::Button>();
    }
    b->onClick.RemoveAllListeners();
    if (action) {
        b->onClick.AddListener(std::move(action));
    }
}

// Switches between two layouts: true shows the single Accept button for messages to acknowledge,
// false the Play and Reject pair for requests that need a decision.
void NotificationData::ToggleAcceptButtons(bool state) {
    Show(btnAccept.get(), state);
    Show(btnPlay.get(), !state);
    Show(btnReject.get(), !state);
}

void NotificationData::SetData(const NotificationRowData& data, NotificationType type) {
    // A dialog still open keeps its row; the new one is dropped here without a message, so a poll
    // cannot change what the player is about to answer.
    if (!_isClosed) {
        return;
    }
    _isClosed = false;
    gameObject().SetActive(true);
    Show(btnOk.get(), false);
    Show(btnCancel.get(), false);
    SetText(txtPlay, Translated("PLAY"));
    engine::Ref<NotificationData> self(this);
    // The row is captured by value: the reference belongs to the service's reply, which may be
    // gone by the time of the click.
    OnClick(btnPlay.get(), [self, data] {
        if (self) {
            self->Play(data);
        }
    });
    // The nick stays outside the translation, since the lookup key is the message alone.
    const std::string withNick = engine::Format("{0} ", data.friendNick) + Translated(data.message);
    auto close = [self, id = data.id] {
        if (self) {
            self->CloseDialog(id);
        }
    };
    switch (type) {
        case NotificationType::Online:
            break;
        case NotificationType::Friend:
            SetText(txtTitle, Translated("FRIEND REQUEST"));
            SetText(txtMessage, withNick);
            // A friend request reuses the Play button as its Accept: the label and the listener
            // set above are both replaced.
            SetText(txtPlay, Translated("ACCEPT"));
            ToggleAcceptButtons(false);
            OnClick(btnPlay.get(), [self, data] {
                if (self) {
                    self->Confirm(data);
                }
            });
            OnClick(btnReject.get(), [self, data] {
                if (self) {
                    self->Refuse(data);
                }
            });
            break;
        case NotificationType::MatchRequest:
            SetText(txtTitle, Translated("MATCH REQUEST"));
            ToggleAcceptButtons(false);
            // Rings until CloseDialog stops it. The Play button keeps the listener bound before
            // the switch, so just the rejection is wired here.
            RepeatSound();
            OnClick(btnReject.get(), [self, data] {
                if (self) {
                    self->RejectMatch(data);
                }
            });
            break;
        case NotificationType::ClubHouseRequest:
        case NotificationType::ClubHouseReject:
            SetText(txtTitle, Translated("CLUB HOUSE"));
            SetText(txtMessage, withNick);
            ToggleAcceptButtons(true);
            // These are plain notices: acknowledging one marks its row as read and sends nothing
            // to the friend.
            OnClick(btnAccept.get(), close);
            break;
        case NotificationType::MatchReject:
        case NotificationType::MatchAborted:
            SetText(txtTitle, Translated("MATCH REJECTED"));
            SetText(txtMessage, withNick);
            ToggleAcceptButtons(true);
            OnClick(btnAccept.get(), close);
            RepeatSound();
            break;
    }
}

void NotificationData::Play(const NotificationRowData& data) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && !gm->IsMainMenu()) {
        // Out of the game first; the match starts from the main menu.
        if (OnlineManager* online = OnlineManager::instance()) {
            online->Disconnect(nullptr);
        }
        // The callback holds its own reference and a copy of the row, because this dialog is
        // closed below without waiting for the main menu to come up.
        engine::Ref<OnlineMatch> match = onlineMatch;
        gm->GoMainMenuEx(true, false, [match, data] {
            if (match) {
                match->PlayFriendsMatch(data.players, data.invitationCode, data.scoreType);
            }
        });
    } else if (onlineMatch) {
        onlineMatch->PlayFriendsMatch(data.players, data.invitationCode, data.scoreType);
    }
    CloseDialog(data.id);
}

void NotificationData::Confirm(const NotificationRowData& data) {
    engine::Ref<PlayerNotifications> notifications = playerNotifications;
    const std::string sender = data.friendUserid;
    const std::string nick = data.friendNick;
    // The callback captures copies and the notifications owner instead of this dialog, which
    // closes without waiting for the answer. The outcome comes back through NotificationResponse,
    // which opens the prompt again with the result.
    FriendsDB::ConfirmFriend(sender, [notifications, sender, nick](const Response& r, bool) {
        if (r.IsOk()) {
            if (notifications) {
                notifications->NotificationResponse("{0} added to your friend list", nick);
            }
            return;
        }
        // A failed confirmation also removes the request, so it does not stay half accepted, and
        // the player is told.
        FriendsDB::DeleteFriend(sender);
        if (notifications) {
            notifications->NotificationResponse("Error adding {0} to your friend list", nick);
        }
    });
    CloseDialog(data.id);
}

// Refusing a request is the same service call as deleting a friend: there is no separate
// rejection.
void NotificationData::Refuse(const NotificationRowData& data) {
    FriendsDB::DeleteFriend(data.friendUserid);
    CloseDialog(data.id);
}

// Tells the inviting player of the refusal: the first id is the receiver, the second the sender.
// The dialog closes without waiting, and a failed send is just logged.
void NotificationData::RejectMatch(const NotificationRowData& data) {
    FriendsDB::SendNotification(
        data.friendUserid, FriendsDB::LocalUserId(), NotificationType::MatchReject, "", "", 0, "",
        [](const Response& r, bool) {
            if (!r.IsOk()) {
                engine::Log::Error("THERE WAS AN ERROR SENDING A NOTIFICATION");
            }
        });
    CloseDialog(data.id);
}

// Common end of the answers. An id other than 0 names a service row to mark as read; 0 stands for
// a message made locally.
void NotificationData::CloseDialog(int id) {
    engine::Ref<PlayerNotifications> notifications = playerNotifications;
    if (id != 0) {
        FriendsDB::ReadNotification(id, [notifications](const Response& r, bool) {
            if (!r.IsOk()) {
                engine::Log::Error(r.message);
                return;
            }
            // The flag is released on the successful reply, not at the click: until the service
            // has marked the row, a poll could still return it as unread and open it a second
            // time.
            if (notifications) {
                notifications->_activePrompt = false;
            }
        });
    } else if (notifications) {
        // With no service row there is no reply to wait for.
        notifications->_activePrompt = false;
    }
    // From here on SetData accepts a new row again.
    _isClosed = true;
    StopSound();
    OnClick(btnAccept.get(), nullptr);
    gameObject().SetActive(false);
}

// Plays the sound for any type, but opens the dialog just for MatchAborted, where param is the
// nick of the player who left. That notice takes over the dialog even if another one is open.
void NotificationData::CreateNotification(NotificationType type, const std::string& param) {
    PlaySound();
    if (type != NotificationType::MatchAborted) {
        return;
    }
    // Ends the ringing of a match request this notice may be replacing; the sound started above is
    // a single one.
    StopSound();
    _isClosed = false;
    gameObject().SetActive(true);
    SetText(txtTitle, Translated("YOU WIN!"));
    // Translated before the nick is put in, because the lookup key is the text with its {0}; the
    // finished sentence would not be found.
    SetText(txtMessage, engine::Format(Translated("{0} has left the game"), param));
    Show(btnOk.get(), false);
    Show(btnCancel.get(), false);
    ToggleAcceptButtons(true);
    engine::Ref<NotificationData> self(this);
    OnClick(btnAccept.get(), [self] {
        GolfManager* gm = GolfManager::instance();
        // Asked at the click, not when the notice appears: the online game may be over by then,
        // and the player should not be moved out of whatever came next.
        if (gm != nullptr && gm->IsOnline()) {
            gm->GoMainMenu();
        }
        if (self) {
            self->CloseDialog(0);
        }
    });
}

// Shows a one-button local message. The text is a translation key with an optional {0} for param,
// as in "{0} added to your friend list". Marking the dialog as open makes SetData refuse polled
// rows until the player accepts.
void NotificationData::SetResponse(const std::string& message, const std::string& param) {
    StopSound();
    _isClosed = false;
    gameObject().SetActive(true);
    SetText(txtTitle, "");
    SetText(txtMessage, engine::Format(Translated(message), param));
    Show(btnOk.get(), false);
    Show(btnCancel.get(), false);
    ToggleAcceptButtons(true);
    engine::Ref<NotificationData> self(this);
    OnClick(btnAccept.get(), [self] {
        if (self) {
            self->CloseDialog(0);
        }
    });
}

// Asks a local question with up to two answers, taking over the dialog and hiding the buttons that
// belong to notifications.
void NotificationData::SetChoice(const std::string& message, Action onOk, Action onCancel) {
    StopSound();
    gameObject().SetActive(true);
    SetText(txtTitle, "");
    SetText(txtMessage, Translated(message));
    Show(btnAccept.get(), false);
    Show(btnPlay.get(), false);
    Show(btnReject.get(), false);
    // The callbacks decide the buttons: both given show OK and Cancel, a lone onCancel shows
    // Cancel only, and neither leaves OK, so the dialog can be dismissed in any case.
    Show(btnOk.get(), onOk != nullptr || onCancel == nullptr);
    Show(btnCancel.get(), onCancel != nullptr);
    // Moved after the tests above, since a moved-from callback can no longer tell whether one was
    // given.
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
    engine::Ref<NotificationData> self(this);
    OnClick(btnOk.get(), [self] {
        if (self) {
            self->OnOKClicked();
        }
    });
    OnClick(btnCancel.get(), [self] {
        if (self) {
            self->OnCancelClicked();
        }
    });
}

void NotificationData::OnOKClicked() {
    // Taken out before Close, which clears both callbacks. It runs after the dialog is hidden, so
    // an action that opens the prompt again is not undone by the closing.
    Action action = std::move(_onOk);
    Close();
    if (action) {
        action();
    }
}

void NotificationData::OnCancelClicked() {
    // Same order as for OK: take the callback, hide the dialog, then run it.
    Action action = std::move(_onCancel);
    Close();
    if (action) {
        action();
    }
}

// Ends a choice, not a notification: no row is marked as read, and _isClosed and _activePrompt
// stay as they are, since SetChoice changed neither.
void NotificationData::Close() {
    StopSound();
    _onOk = nullptr;
    _onCancel = nullptr;
    Show(btnOk.get(), false);
    Show(btnCancel.get(), false);
    gameObject().SetActive(false);
}

// ---- NotificationSilentData ----

void NotificationSilentData::SetData(const NotificationRowData& data) {
    // Kept for Close, which reports this row as read.
    _id = data.id;
    gameObject().SetActive(true);
    // The prompt may be filled again while it is still ringing; cancelling first keeps it at one
    // timer.
    CancelInvoke(kSoundCall);
    InvokeRepeating(kSoundCall, 0.0f, _soundTime, [this] {
        if (!gameObject().activeSelf()) {
            return;
        }
        if (InterfaceSound* sounds = Sounds(sound)) {
            sounds->PlaySilentNotification();
        }
    });
    // The colour tag wraps the nick alone, so the translated message keeps the label's own colour.
    SetText(txtMessage, engine::Format("<color={0}>{1}</color> {2}", _color, data.friendNick,
                                       Translated(data.message)));
    engine::Ref<NotificationSilentData> self(this);
    const std::string sender = data.friendUserid;
    // In a club-house request the invitation code holds the club house to enter; the Go button
    // passes it on.
    const std::string clubHouse = data.invitationCode;
    if (btnDismiss) {
        // Reuses the Button component or adds one, then clears its listeners, so a refilled prompt
        // answers the latest sender and not an earlier one as well.
        auto& b = btnDismiss->GetComponent<engine::Button>() != nullptr
                      ? *btnDismiss->GetComponent<engine::Button>()
                      : btnDismiss->AddComponent<engine::Button>();
        b.onClick.RemoveAllListeners();
        b.onClick.AddListener([self, sender] {
            if (FriendsManager* friends = FriendsManager::instance()) {
                friends->SendClubHouseRequest(sender, 0, "");
            }
            if (self) {
                self->Close();
            }
        });
    }
    if (btnGo) {
        auto& b = btnGo->GetComponent<engine::Button>() != nullptr
                      ? *btnGo->GetComponent<engine::Button>()
                      : btnGo->AddComponent<engine::Button>();
        b.onClick.RemoveAllListeners();
        b.onClick.AddListener([self, clubHouse] {
            if (GolfManager* gm = GolfManager::instance()) {
                gm->GoClubHouse(clubHouse);
            }
            // Tested after the call, since the way to the club house may take this prompt with it.
            if (self) {
                self->Close();
            }
        });
    }
}

void NotificationSilentData::Close() {
    // An id of 0 has no row on the service to report.
    if (_id != 0) {
        FriendsDB::ReadNotification(_id);
    }
    CancelInvoke(kSoundCall);
    gameObject().SetActive(false);
}

// ---- PlayerNotifications ----

void PlayerNotifications::Start() {
    // The first poll comes at once. Starting before the login does no harm: GetAllNotifications
    // returns early until the player data is valid.
    InvokeRepeating("GetAllNotifications", 0.0f, kPollSeconds, [this] { GetAllNotifications(); });
    PlayerManager* players = PlayerManager::instance();
    // Before the login there is nobody to announce.
    if (_useOnlineNotifications && players != nullptr && players->GetPlayerData().IsValid()) {
        SendNotifications(NotificationType::Online);
    }
}

void PlayerNotifications::GetAllNotifications() {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || !players->GetPlayerData().IsValid()) {
        return;
    }
    engine::Ref<PlayerNotifications> self(this);
    FriendsDB::GetAllNotifications(
        players->GetPlayerData().Userid, [self](const Response& r, const NotificationsList& list) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                engine::Log::Error(r.message);
                return;
            }
            // Both are tested because the rows alone do not tell whether one of them is unread.
            if (list.numUnread == 0 || list.rows.empty()) {
                return;
            }
            // Online announcements go to the list; the first other notification is answered
            // here, so that neither waits behind the other or is marked read unanswered.
            self->ListOnline(list);
            // Points into the reply's list and is used inside this callback only; the prompts copy
            // what their buttons need later.
            const NotificationRowData* answer = nullptr;
            for (const NotificationRowData& row : list.rows) {
                if (row.type != engine::EnumName(NotificationType::Online)) {
                    answer = &row;
                    break;
                }
            }
            if (answer == nullptr) {
                return;
            }
            const NotificationRowData& first = *answer;
            // The type travels as the name of an enum value. A name the enum lacks gives no value
            // and is logged instead of being shown as some other kind.
            const auto type = engine::EnumParse<NotificationType>(first.type, false);
            if (!type) {
                engine::Log::Error("Unknown notification type \"" + first.type + "\"");
                return;
            }
            // Goes round the _activePrompt check, so a club-house request can ring beside an open
            // main prompt.
            if (*type == NotificationType::ClubHouseRequest) {
                if (self->notificationPromptSilent) {
                    self->notificationPromptSilent->SetData(first);
                }
                return;
            }
            // While a polled row is being answered, later ones are left alone here; they stay
            // unread and come up in a following poll. The flag is set before the dialog opens, and
            // CloseDialog releases it.
            if (!self->_activePrompt && self->notificationPrompt) {
                self->_activePrompt = true;
                self->notificationPrompt->SetData(first, *type);
            }
        });
}

// Fetches the friends list and sends one notification of the given type per row, in the local
// player's name.
void PlayerNotifications::SendNotifications(NotificationType type) {
    FriendsDB::GetFriends(
        FriendsDB::LocalUserId(), 0, 0, 0, [type](const Response& r, const FriendsList& list) {
            if (!r.IsOk()) {
                engine::Log::Error(
                    "THERE WAS AN ERROR RETRIEVING YOUR FRIENDS LIST. TRY AGAIN LATER");
                return;
            }
            const std::string me = FriendsDB::LocalUserId();
            // For local id 7, a row 7 and 12 notifies 12, and a row 3 and 7 notifies 3.
            for (const FriendshipRowData& row : list.rows) {
                // A friendship may be stored either way round: the other side hears from us.
                const std::string receiver =
                    row.useridPlayer == me ? row.useridFriend : row.useridPlayer;
                // Sent one by one without waiting, so a failure for one friend is logged and does
                // not hold up the rest.
                FriendsDB::SendNotification(
                    receiver, me, type, "", "", 0, "", [receiver](const Response& sent, bool) {
                        engine::Log::Info("Send notification to " + receiver);
                        if (!sent.IsOk()) {
                            engine::Log::Error(
                                "THERE WAS AN ERROR SENDING A "
                                "NOTIFICATION");
                        }
                    });
            }
        });
}

void PlayerNotifications::NotificationResponse(const std::string& message,
                                               const std::string& param) {
    if (notificationPrompt) {
        notificationPrompt->SetResponse(message, param);
    }
}

void PlayerNotifications::ShowNotification(const std::string& text, NotificationData::Action onOk,
                                           NotificationData::Action onCancel) {
    if (notificationPrompt) {
        notificationPrompt->SetChoice(text, std::move(onOk), std::move(onCancel));
    }
}

// Puts the Online rows of a reply into the list entries and marks the notifications button as
// unread. The list itself stays hidden or shown as it was.
void PlayerNotifications::ListOnline(const NotificationsList& list) {
    if (!_useOnlineNotifications) {
        return;
    }
    std::vector<const NotificationRowData*> online;
    for (const NotificationRowData& row : list.rows) {
        if (row.type == engine::EnumName(NotificationType::Online)) {
            online.push_back(&row);
        }
    }
    if (online.empty()) {
        return;
    }
    if (notificationsButtonImage && unreadNotificationsSprite) {
        notificationsButtonImage->SetSprite(unreadNotificationsSprite);
    }
    Initialize(static_cast<int>(online.size()));
    // Replaced, not extended: the ids belong to the rows of this reply.
    _notificationIds.clear();
    // The entries are built once, sized by the first reply that had Online rows, so the counts can
    // differ: with 3 entries, 5 rows show 3 and 2 rows fill 2.
    const std::size_t shown = std::min(online.size(), _notificationList.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // Just rows with a place in the list are noted, so opening it does not mark as read a row
        // that had none.
        _notificationIds.push_back(online[i]->id);
        if (const engine::Ref<NotificationData>& entry = _notificationList[i]) {
            entry->gameObject().SetActive(true);
            entry->SetData(*online[i], NotificationType::Online);
        }
    }
}

// Builds num entries under the container, once. If the template or the container is not assigned
// it returns before setting the flag, so a later call can still build them.
void PlayerNotifications::Initialize(int num) {
    if (_initialized || !notificationTemplate || !notificationContainer) {
        return;
    }
    _initialized = true;
    for (int i = 0; i < num; ++i) {
        engine::SceneObject& entry =
            engine::Instantiate(*notificationTemplate, notificationContainer->transform());
        // Entries run downwards from kFirstEntryY: entry 0 sits on it and entry 2 two spacings
        // below.
        entry.transform().SetLocalPosition(
            engine::Vector3(0.0f, kFirstEntryY - kEntrySpacing * static_cast<float>(i), 0.0f));
        entry.transform().SetLocalRotation(engine::Quaternion::identity());
        entry.transform().SetLocalScale(engine::Vector3::one());
        auto* data = entry.GetComponent<NotificationData>();
        if (data != nullptr) {
            data->playerNotifications = this;
        }
        // Added even when the component was not found, so the index in the list still matches the
        // position on screen; ListOnline tests an entry before using it.
        _notificationList.emplace_back(data);
    }
}

void PlayerNotifications::ToggleNotifications() {
    if (!notificationContainer) {
        return;
    }
    // An open list is just hidden. Opening does more: it needs at least one entry, puts the normal
    // button picture back and reports the listed rows as read.
    if (notificationContainer->activeSelf()) {
        notificationContainer->SetActive(false);
        return;
    }
    if (_notificationList.empty()) {
        return;
    }
    if (notificationsButtonImage && notificationsSprite) {
        notificationsButtonImage->SetSprite(notificationsSprite);
    }
    // Opening the list counts as reading it, whether or not an entry is answered.
    ReadNotifications();
    notificationContainer->SetActive(true);
}

void PlayerNotifications::ReadNotifications() {
    for (int id : _notificationIds) {
        FriendsDB::ReadNotification(id);
    }
}

void PlayerNotifications::CreateNotification(NotificationType type, const std::string& param) {
    if (notificationPrompt) {
        notificationPrompt->CreateNotification(type, param);
    }
}

// Polls while _checkNotifications is set. The pause starts when the request is sent, not when its
// reply arrives, and clearing the flag takes effect after the current pause.
engine::Routine PlayerNotifications::CheckNotifications() {
    while (_checkNotifications) {
        GetAllNotifications();
        co_await engine::Seconds{_timeToCheck};
    }
}

}  // namespace Tarsel
