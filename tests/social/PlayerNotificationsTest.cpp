/*
 * Runs the friends' manager and the notification prompts against scripted services, from the poll
 * that fetches the list to the prompt, the button pressed and the read mark sent back. An
 * active-prompt flag links these steps: while it is set, further prompts of the large kind wait,
 * and it clears once the read mark is confirmed. Club house invitations go to a separate small
 * prompt and online announcements to a list, both past that flag. Tests script a reply before the
 * step that triggers its request, then step frames until the effect shows. A derived fixture adds
 * an audio source to time the rings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/PlayerManager.h"
#include "displays/GameConfigBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "presentation/InterfaceSound.h"
#include "scenes/ClubHouseScreens.h"
#include "shot/PlayerOffset.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

std::string Path(const std::string& service) {
    return "/services/" + service + ".php";
}

// One notification as the service sends it. The text is joined without escaping, so type and nick
// must not contain quotes or backslashes. The sender's id is U2 whatever the nick.
std::string Row(int id, const std::string& type, const std::string& nick = "Bob") {
    return R"({"id":)" + std::to_string(id) + R"(,"type":")" + type +
           R"(","message":"SAYS HELLO","friendUserid":"U2","friendNick":")" + nick +
           R"(","invitationCode":"Club_House_English_1","players":"None","scoreType":"None"})";
}

// Wraps the rows in the service's reply and counts all of them as unread; no rows give an empty
// array and numUnread 0.
std::string List(const std::vector<std::string>& rows) {
    std::string joined;
    for (const std::string& row : rows) {
        joined += (joined.empty() ? "" : ",") + row;
    }
    return R"({"rows":[)" + joined + R"(],"numUnread":)" + std::to_string(rows.size()) + "}";
}

// The friends' manager and the prompts as the game builds them, against scripted services.
class PlayerNotificationsTest : public golftest::ServicesFixture {
protected:
    PlayerNotificationsTest() {
        engine::SceneObject& managers = Create("Managers");
        players = &managers.AddComponent<PlayerManager>();
        players->GetPlayerData().Userid = "U1";
        players->GetPlayerData().Nick = "Ann";
        players->GetPlayerData().SetValid(true);
        engine::SceneObject& onlineObject = Create("Online");
        onlineObject.AddComponent<OnlineManager>().createAvatar = false;
        auto& match = onlineObject.AddComponent<OnlineMatch>();
        engine::SceneObject& canvas = Create("Canvas");
        // Set before the screens are built, so that the first poll finds an empty list and read
        // marks succeed unless a test scripts otherwise.
        server().Script(Path("onlineGetAllNotifications"), LoopbackReply::Json(Ok(List({}))));
        server().Script(Path("onlineSetReadNotification"), LoopbackReply::Json(Ok("true")));
        friends = &Scenes::BuildSocialScreens(canvas, managers, match);
        notifications = friends->playerNotifications.get();
        prompt = notifications->notificationPrompt.get();
    }

    std::size_t Sent(const std::string& service) {
        return server().RequestsTo(Path(service)).size();
    }
    // Reads the newest request to the service. The two fallback texts tell a request that was not
    // made from one without the field when a check fails.
    std::string Field(const std::string& service, const std::string& name) {
        const auto sent = server().RequestsTo(Path(service));
        return sent.empty() ? "not sent" : sent.back().Field(name).value_or("absent");
    }
    // A reference that is not set counts as not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeSelf();
    }
    // Runs the click handler directly, without checking that the button is shown; tests check that
    // with Shown.
    static void Click(const engine::Ref<engine::SceneObject>& object) {
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Frames over `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    PlayerManager* players = nullptr;
    FriendsManager* friends = nullptr;
    PlayerNotifications* notifications = nullptr;
    NotificationData* prompt = nullptr;
};

TEST_F(PlayerNotificationsTest, PollsEveryFiveSecondsOfGameTime) {
    StepUntil([&] { return Sent("onlineGetAllNotifications") == 1; });
    EXPECT_EQ(Field("onlineGetAllNotifications", "userid"), "U1");
    // With the first poll at about 0 s, the checks fall at 4.5 s, still one poll, and 5.5 s, two
    // polls. Ten seconds more reach 15.5 s, past the polls at 10 and 15, which makes four.
    StepSeconds(4.5f);
    EXPECT_EQ(Sent("onlineGetAllNotifications"), 1u);
    StepSeconds(1.0f);
    StepUntil([&] { return Sent("onlineGetAllNotifications") == 2; });
    StepSeconds(10.0f);
    StepUntil([&] { return Sent("onlineGetAllNotifications") == 4; });
}

TEST_F(PlayerNotificationsTest, EachTypeOpensThePromptWithItsTitleAndButtons) {
    struct Case {
        const char* type;
        const char* title;
        const char* message;
        bool accept;  // only the accept button, else play and reject
    };
    for (const Case& c : {
             Case{"Friend", "FRIEND REQUEST", "Bob SAYS HELLO", false},
             Case{"MatchRequest", "MATCH REQUEST", "", false},
             Case{"ClubHouseReject", "CLUB HOUSE", "Bob SAYS HELLO", true},
             Case{"MatchReject", "MATCH REJECTED", "Bob SAYS HELLO", true},
             Case{"MatchAborted", "MATCH REJECTED", "Bob SAYS HELLO", true},
         }) {
        SCOPED_TRACE(c.type);
        // Cleared so that the previous case's text cannot pass for this one's; a match request is
        // expected to show no message here although its row carries one.
        prompt->txtMessage->SetText("");
        NotificationRowData row;
        // With id 0 the prompt is released as soon as it is closed, as the last check of the loop
        // shows without stepping a frame. A real id waits for the service.
        row.id = 0;
        row.type = c.type;
        row.message = "SAYS HELLO";
        row.friendNick = "Bob";
        // SetData is called directly, not through a poll, so the flag is raised by hand; otherwise
        // the final check would hold without CloseDialog doing anything.
        notifications->_activePrompt = true;
        prompt->SetData(row, *engine::EnumParse<NotificationType>(c.type, false));
        EXPECT_TRUE(prompt->gameObject().activeSelf());
        EXPECT_EQ(prompt->txtTitle->text(), c.title);
        EXPECT_EQ(prompt->txtMessage->text(), c.message);
        EXPECT_EQ(Shown(prompt->btnAccept), c.accept);
        EXPECT_EQ(Shown(prompt->btnPlay), !c.accept);
        EXPECT_EQ(Shown(prompt->btnReject), !c.accept);
        EXPECT_EQ(prompt->txtPlay->text(), std::string(c.type) == "Friend" ? "ACCEPT" : "PLAY");
        prompt->CloseDialog(0);
        EXPECT_FALSE(prompt->gameObject().activeSelf());
        EXPECT_FALSE(notifications->ActivePrompt());
    }
}

TEST_F(PlayerNotificationsTest, AnOpenNotificationHoldsTheNextUntilItsReadMarkIsConfirmed) {
    // Both rows are prompts of the large kind, so the first opens and the second has to wait.
    server().Script(Path("onlineGetAllNotifications"),
                    LoopbackReply::Json(Ok(List({Row(7, "Friend"), Row(8, "MatchRequest")}))));
    StepUntil([&] { return notifications->ActivePrompt() && prompt->gameObject().activeSelf(); });
    EXPECT_EQ(prompt->txtTitle->text(), "FRIEND REQUEST");
    // Another poll with a match request listed first changes nothing while it is open.
    server().Script(Path("onlineGetAllNotifications"),
                    LoopbackReply::Json(Ok(List({Row(8, "MatchRequest")}))));
    // Counted after the new list is scripted, so the next poll is one that brings it. The few
    // frames after the wait let its reply be handled.
    const std::size_t polls = Sent("onlineGetAllNotifications");
    StepUntil([&] { return Sent("onlineGetAllNotifications") == polls + 1; });
    Step(5);
    EXPECT_EQ(prompt->txtTitle->text(), "FRIEND REQUEST");

    // Refused: the sender's request goes, the notification is marked read, the next may open.
    server().Script(Path("onlineDeleteFriend"), LoopbackReply::Json(Ok("true")));
    // Scripted before the click, because rejecting sends the read mark along with the friend
    // deletion.
    server().Script(Path("onlineSetReadNotification"),
                    LoopbackReply::Json(Refused("no notification")));
    Click(prompt->btnReject);
    StepUntil(
        [&] { return Sent("onlineSetReadNotification") >= 1 && Sent("onlineDeleteFriend") == 1; });
    EXPECT_EQ(Field("onlineDeleteFriend", "friend"), "U2");
    EXPECT_EQ(Field("onlineSetReadNotification", "id"), "7");
    EXPECT_EQ(Field("onlineSetReadNotification", "userid"), "U1");
    // Longer than the poll interval, so a poll offering the match request passes while the flag is
    // held. The prompt is hidden by then, yet nothing new opens.
    StepSeconds(6.0f);
    EXPECT_TRUE(notifications->ActivePrompt()) << "a failed read mark keeps the prompt held";
    EXPECT_FALSE(prompt->gameObject().activeSelf());

    server().Script(Path("onlineSetReadNotification"), LoopbackReply::Json(Ok("true")));
    // Closing with the same id sends the read mark again, and this time the confirmation clears
    // the flag.
    prompt->CloseDialog(7);
    StepUntil([&] { return !notifications->ActivePrompt(); });
    // A separate wait, since releasing the flag opens nothing by itself; the match request comes
    // with a following poll.
    StepUntil([&] { return prompt->gameObject().activeSelf(); });
    EXPECT_EQ(prompt->txtTitle->text(), "MATCH REQUEST");
}

TEST_F(PlayerNotificationsTest, AClubHouseInvitationOpensTheSmallPromptEvenOverAnOpenOne) {
    notifications->ShowNotification(
        "Exit Club House?", [] {}, [] {});
    // Marks the large prompt as held, the state in which a friend or match request would have to
    // wait.
    notifications->_activePrompt = true;
    server().Script(Path("onlineGetAllNotifications"),
                    LoopbackReply::Json(Ok(List({Row(9, "ClubHouseRequest")}))));
    NotificationSilentData& silent = *notifications->notificationPromptSilent;
    StepUntil([&] { return silent.gameObject().activeSelf(); });
    // The nick is wrapped in a rich text colour tag, and the message follows it plain.
    EXPECT_EQ(silent.txtMessage->text(), "<color=#39E1FF>Bob</color> SAYS HELLO");
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    server().Script(Path("onlineSendNotification"), LoopbackReply::Json(Ok("true")));
    Click(silent.btnDismiss);
    StepUntil([&] { return Sent("onlineSendNotification") == 1; });
    // The refusal goes to the inviter: userid is the receiver here, while in a read mark it is the
    // local player. The invitation's own code is not echoed; None is sent.
    EXPECT_EQ(Field("onlineSendNotification", "type"), "clubhousereject");
    EXPECT_EQ(Field("onlineSendNotification", "invitationcode"), "None");
    EXPECT_EQ(Field("onlineSendNotification", "userid"), "U2");
    StepUntil([&] { return Sent("onlineSetReadNotification") == 1; });
    EXPECT_EQ(Field("onlineSetReadNotification", "id"), "9");
}

TEST_F(PlayerNotificationsTest, AQuestionShowsTheButtonsOfItsActions) {
    struct Case {
        bool ok;
        bool cancel;
        bool showsOk;
        bool showsCancel;
    };
    // A question without either action still shows OK, so that it can be closed.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false},
                          Case{false, true, false, true}, Case{false, false, true, false}}) {
        int ran = 0;
        NotificationData::Action onOk = c.ok ? NotificationData::Action([&] { ran = 1; }) : nullptr;
        NotificationData::Action onCancel =
            c.cancel ? NotificationData::Action([&] { ran = 2; }) : nullptr;
        notifications->ShowNotification("Exit Club House?", onOk, onCancel);
        EXPECT_EQ(prompt->txtMessage->text(), "Exit Club House?");
        EXPECT_EQ(Shown(prompt->btnOk), c.showsOk);
        EXPECT_EQ(Shown(prompt->btnCancel), c.showsCancel);
        EXPECT_FALSE(Shown(prompt->btnAccept));
        EXPECT_FALSE(Shown(prompt->btnPlay));
        // Presses OK where it is shown, otherwise Cancel; with both actions given, the cancel
        // action is therefore not run.
        Click(c.showsOk ? prompt->btnOk : prompt->btnCancel);
        // Expected results in case order are 1, 1, 2 and 0. The last is an OK without an action,
        // which just closes the prompt.
        EXPECT_EQ(ran, c.showsOk ? (c.ok ? 1 : 0) : 2);
        EXPECT_FALSE(prompt->gameObject().activeSelf());
    }
}

TEST_F(PlayerNotificationsTest, FriendRequestsToNobodyOrOneselfAreRefusedHere) {
    // The empty id and the player's own id are both turned down before a request is made, each
    // with its own message.
    for (const char* id : {"", "U1"}) {
        friends->SendFriendRequest(id, "Ann");
        EXPECT_TRUE(friends->txtMessage->gameObject().activeSelf());
        EXPECT_EQ(friends->txtMessage->text(), std::string(id).empty()
                                                   ? "USER NAME CANNOT BE EMPTY"
                                                   : "IT'S NICE BEING FRIENDS WITH YOURSELF, "
                                                     "BUT TRY TO MEET NEW PEOPLE TOO!");
        // The message stays for four seconds: it is still there at 3.9 s and gone at 4.1 s. It is
        // hidden again before the next id is tried, so each message is timed afresh.
        StepSeconds(3.9f);
        EXPECT_TRUE(friends->txtMessage->gameObject().activeSelf());
        StepSeconds(0.2f);
        EXPECT_FALSE(friends->txtMessage->gameObject().activeSelf());
    }
    EXPECT_EQ(Sent("onlineAddFriend"), 0u);
}

TEST_F(PlayerNotificationsTest, AFriendRequestIsAnnouncedWithItsFixedFields) {
    server().Script(Path("onlineAddFriend"), LoopbackReply::Json(Ok("true")));
    server().Script(Path("onlineSendNotification"), LoopbackReply::Json(Ok("true")));
    friends->SendFriendRequest("U2", "Bob");
    // Nothing is waited for after this, so both requests have to be out by the time the prompt
    // opens.
    StepUntil([&] { return prompt->gameObject().activeSelf(); });
    EXPECT_EQ(prompt->txtMessage->text(), "Friend request sent to Bob");
    EXPECT_EQ(Field("onlineAddFriend", "useridplayer"), "U1");
    EXPECT_EQ(Field("onlineAddFriend", "useridfriend"), "U2");
    // The ids swap roles between the two requests: the notification's userid is the receiver U2
    // and frienduserid the sender U1. The type is sent in lower case, while received rows spell it
    // Friend. Fields without a meaning for a friend request carry None or 0 and are not left out.
    for (auto [name, value] :
         {std::pair{"userid", "U2"}, std::pair{"frienduserid", "U1"}, std::pair{"type", "friend"},
          std::pair{"scoretype", "None"}, std::pair{"invitationcode", "None"},
          std::pair{"tournamentid", "0"}, std::pair{"players", "None"}}) {
        EXPECT_EQ(Field("onlineSendNotification", name), value) << name;
    }
}

TEST_F(PlayerNotificationsTest, FriendshipCountsFromEitherSide) {
    struct Case {
        const char* rows;
        bool answer;
    };
    // A friendship is one row, with either player in either column. The reply changes from case to
    // case and the answer must follow, so each call has to fetch the list anew.
    for (const Case& c : {
             Case{R"([{"useridPlayer":"U1","useridFriend":"U2"}])", true},
             Case{R"([{"useridPlayer":"U2","useridFriend":"U1"}])", true},
             Case{R"([{"useridPlayer":"U1","useridFriend":"U3"}])", false},
             Case{"[]", false},
         }) {
        server().Script(Path("onlineGetFriends"),
                        LoopbackReply::Json(Ok(std::string(R"({"rows":)") + c.rows + "}")));
        // Empty until the callback runs, which tells a pending answer from false. The callback
        // writes to this local by reference, so the wait below must finish before the variable
        // goes out of scope.
        std::optional<bool> answer;
        friends->IsPlayerInFriendList("U2", [&](bool a) { answer = a; });
        StepUntil([&] { return answer.has_value(); });
        EXPECT_EQ(*answer, c.answer) << c.rows;
    }
}

// The interface's sounds with a clip of 0.1 s for each notification kind.
class NotificationSoundsTest : public PlayerNotificationsTest {
protected:
    NotificationSoundsTest() {
        engine::SceneObject& object = Create("InterfaceSound");
        source = &object.AddComponent<engine::AudioSource>();
        sounds = &object.AddComponent<InterfaceSound>();
        sounds->source = source;
        // 100 samples at 1000 per second give the 0.1 s. The clip ends long before the next ring
        // is due, so each ring shows as a separate start.
        sounds->notification =
            engine::AudioClip::Create("notification", 1, 1000, std::vector<float>(100, 0.0f));
        sounds->silentNotification =
            engine::AudioClip::Create("silent", 1, 1000, std::vector<float>(100, 0.0f));
    }
    // The game times at which a clip started, over `seconds`.
    std::vector<int> Starts(float seconds) {
        std::vector<int> starts;
        bool was = source->isPlaying();
        const float begin = engine::Time::time();
        // A prompt rings as soon as it gets its data, before this method is called, so a clip
        // already playing counts as a start at second 0.
        if (was) {
            starts.push_back(0);
        }
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Step(1);
            const bool now = source->isPlaying();
            // A start is the change from silent to playing between two frames; a clip that goes on
            // playing is not counted again.
            if (now && !was) {
                // Rounded to the nearest whole second, so a ring some frames late, at 10.02 s for
                // example, is still listed as 10.
                starts.push_back(static_cast<int>(engine::Time::time() - begin + 0.5f));
            }
            was = now;
        }
        return starts;
    }

    engine::AudioSource* source = nullptr;
    InterfaceSound* sounds = nullptr;
};

TEST_F(NotificationSoundsTest, MatchNoticesRingEveryTenSecondsWhileOpenAndOthersNever) {
    Step(2);
    NotificationRowData row;
    row.type = "MatchRequest";
    row.friendNick = "Bob";
    prompt->SetData(row, NotificationType::MatchRequest);
    // Rings at 0, 10 and 20 s fall within the 25 s; the next would come at 30.
    EXPECT_EQ(Starts(25.0f), (std::vector<int>{0, 10, 20}));
    prompt->CloseDialog(0);
    EXPECT_EQ(Starts(12.0f), std::vector<int>{}) << "a closed prompt rings no more";

    row.type = "Friend";
    prompt->SetData(row, NotificationType::Friend);
    // Twelve seconds cover a full ten-second interval, so a repeating ring would be caught as well
    // as one at the opening.
    EXPECT_EQ(Starts(12.0f), std::vector<int>{});
    prompt->CloseDialog(0);
}

TEST_F(NotificationSoundsTest, TheSmallPromptRingsEveryFourSecondsUntilClosed) {
    Step(2);
    NotificationSilentData& silent = *notifications->notificationPromptSilent;
    NotificationRowData row;
    row.type = "ClubHouseRequest";
    row.friendNick = "Bob";
    silent.SetData(row);
    // A four-second interval gives starts at 0, 4 and 8 within nine seconds.
    EXPECT_EQ(Starts(9.0f), (std::vector<int>{0, 4, 8}));
    silent.Close();
    EXPECT_EQ(Starts(9.0f), std::vector<int>{});
}

TEST_F(NotificationSoundsTest, APlayerWhoLeftTheMatchIsAnnouncedAsAWin) {
    Step(2);
    // Made on the spot instead of coming from a poll. The same type gets another title and message
    // here than a polled row, which reads MATCH REJECTED.
    notifications->CreateNotification(NotificationType::MatchAborted, "Bob");
    // Checked before a frame is stepped, so the sound starts within the call.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    EXPECT_EQ(prompt->txtTitle->text(), "YOU WIN!");
    EXPECT_EQ(prompt->txtMessage->text(), "Bob has left the game");
    EXPECT_TRUE(Shown(prompt->btnAccept));
    EXPECT_FALSE(Shown(prompt->btnPlay));
    EXPECT_FALSE(Shown(prompt->btnReject));
    Click(prompt->btnAccept);
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    // The notification has no row at the service, so accepting it sends no read mark.
    EXPECT_EQ(Sent("onlineSetReadNotification"), 0u);
}

TEST_F(PlayerNotificationsTest, OnlineAnnouncementsFillTheListAndOpeningItMarksThemRead) {
    ASSERT_TRUE(notifications->_useOnlineNotifications);
    server().Script(
        Path("onlineGetAllNotifications"),
        LoopbackReply::Json(Ok(List({Row(3, "Online", "Bob"), Row(4, "Online", "Cid"),
                                     Row(5, "Friend", "Dee"), Row(6, "Online", "Eve")}))));
    // Three of the four rows are of type Online; the friend request among them gets no entry.
    StepUntil([&] { return notifications->_notificationList.size() == 3; });
    EXPECT_EQ(notifications->notificationsButtonImage->sprite(),
              notifications->unreadNotificationsSprite);
    // Entries stack downwards 40 units apart, 135 - 40 * i for entry i, inside the shared
    // container.
    const std::vector<float> heights = {135.0f, 95.0f, 55.0f};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const auto& entry = notifications->_notificationList[i];
        ASSERT_TRUE(entry);
        EXPECT_FLOAT_EQ(entry->transform().localPosition().y, heights[i]);
        EXPECT_EQ(&entry->transform().parent()->gameObject(),
                  notifications->notificationContainer.get());
    }
    // The friend request behind them is answered as usual, not listed.
    StepUntil([&] { return prompt->gameObject().activeSelf(); });
    EXPECT_EQ(prompt->txtTitle->text(), "FRIEND REQUEST");
    // The ids keep the service's order and skip 5, the friend request. They are what the read
    // marks need when the list is opened.
    EXPECT_EQ(notifications->_notificationIds, (std::vector<int>{3, 4, 6}));

    // Entries are made once: a later, longer list fills only those.
    server().Script(Path("onlineGetAllNotifications"),
                    LoopbackReply::Json(Ok(List({Row(3, "Online"), Row(4, "Online"),
                                                 Row(6, "Online"), Row(7, "Online")}))));
    const std::size_t polls = Sent("onlineGetAllNotifications");
    StepUntil([&] { return Sent("onlineGetAllNotifications") == polls + 1; });
    Step(5);
    // Four announcements came, but the list keeps its three entries.
    EXPECT_EQ(notifications->_notificationList.size(), 3u);

    // Counted before opening, so that the wait below sees just the marks this opening sends, one
    // for each of the three entries.
    const std::size_t reads = Sent("onlineSetReadNotification");
    notifications->ToggleNotifications();
    EXPECT_TRUE(notifications->notificationContainer->activeSelf());
    // The button returns to its plain picture at once, without waiting for the service to confirm
    // the marks.
    EXPECT_EQ(notifications->notificationsButtonImage->sprite(),
              notifications->notificationsSprite);
    StepUntil([&] { return Sent("onlineSetReadNotification") == reads + 3; });
    notifications->ToggleNotifications();
    EXPECT_FALSE(notifications->notificationContainer->activeSelf());
}

TEST_F(PlayerNotificationsTest, AnEmptyListDoesNotOpen) {
    // The fixture's default reply has no rows, so there is no entry to show and the container
    // stays hidden.
    notifications->ToggleNotifications();
    EXPECT_FALSE(notifications->notificationContainer->activeSelf());
}

}  // namespace
