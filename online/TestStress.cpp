/*
 * Sends repeated web-service requests at set rates and counts requests and replies for an
 * on-screen readout. Start prepares the service root and the user ids, but nothing is sent until
 * the run button calls RunAllTests, which schedules one repeating routine per enabled kind. Each
 * routine raises the request count and passes a Counted callback that raises the reply count.
 * Update turns both running counts into per-second figures and resets them.
 */
#include "online/TestStress.h"

#include <cmath>
#include <optional>
#include <utility>

#include "account/PlayerDB.h"
#include "competition/RecordsDB.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Text.h"
#include "social/ClubHouseDB.h"
#include "social/EventsDB.h"
#include "social/FriendsDB.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

}  // namespace

// Replies can arrive after this component is gone, so the callback goes through a checked
// reference. It ignores the response's status and value; T only has to match the reply type of the
// call it is passed to.
template <class T>
std::function<void(const Response&, const T&)> TestStress::Counted() {
    engine::Ref<TestStress> self(this);
    return [self](const Response&, const T&) {
        if (TestStress* stress = self.get()) {
            stress->ResponseCount();
        }
    };
}

void TestStress::Start() {
    UseServiceRoot();
    LoadUserIds();
    lastTime = engine::Time::time();
}

void TestStress::Update() {
    if (engine::ImmediateGui::Button(engine::Rect(10, 30, 200, 30), "Run all tests")) {
        RunAllTests();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10, 70, 200, 30), "Stop all")) {
        StopAll();
    }
    const float now = engine::Time::time();
    // The counts are shown as they stand, not divided by the time passed: 80 requests in a window
    // that closes at 1.02 seconds read as 80. Both must be reset together with lastTime, or the
    // next figure would include old traffic.
    if (now - lastTime > 1.0f) {
        requestsPerSecond = requests;
        responsesPerSecond = responses;
        requests = 0;
        responses = 0;
        lastTime = now;
    }
    if (txtRecv) {
        txtRecv->SetText("recv: " + std::to_string(responsesPerSecond));
    }
    if (txtSent) {
        txtSent->SetText("sent: " + std::to_string(requestsPerSecond));
    }
}

// Overwrites the root in the shared Services object, so other users of that object are redirected
// too. An empty or refused url leaves the current root in place.
void TestStress::UseServiceRoot() {
    Services* services = Services::instance();
    if (url.empty() || services == nullptr) {
        return;
    }
    if (auto problem = GameConfig::CheckRoot(url)) {
        engine::Log::Error("TestStress: the root " + url + " cannot be used: " + *problem);
        return;
    }
    const std::string root = GameConfig::NormalizeRoot(url);
    // Only the entry in use is replaced; when the index points outside the list, the list is
    // rebuilt with this root alone.
    if (services->UrlIndex >= 0 && services->UrlIndex < static_cast<int>(services->Urls.size())) {
        services->Urls[static_cast<std::size_t>(services->UrlIndex)] = root;
    } else {
        services->Urls = {root};
        services->UrlIndex = 0;
    }
}

void TestStress::LoadUserIds() {
    const auto file =
        engine::World::Current().dataFolder() / (std::string(kUserIdsResource) + ".txt");
    std::string error;
    const std::optional<std::string> text = engine::Files::ReadAllText(file, &error);
    // Cleared before the read is checked, so a failed load leaves no ids and the requests then
    // carry empty ones.
    userIds.clear();
    if (!text) {
        engine::Log::Warning("TestStress: no user ids (" + error + ")");
        return;
    }
    std::size_t from = 0;
    // The text "a\r\nb" gives "a" and "b": the first pass cuts at index 2 and drops the carriage
    // return, the second runs to the end at 4, and from becomes 5, which ends the loop. A final
    // newline only adds an empty line, which is skipped.
    while (from <= text->size()) {
        std::size_t end = text->find('\n', from);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string id = text->substr(from, end - from);
        if (!id.empty() && id.back() == '\r') {
            id.pop_back();
        }
        if (!id.empty()) {
            userIds.push_back(std::move(id));
        }
        from = end + 1;
    }
}

void TestStress::RunAllTests() {
    UseServiceRoot();
    responses = 0;
    // Ends the running streams before scheduling again; otherwise a second press would double the
    // load.
    CancelInvoke();
    Schedule("GetAllNotifications", doGetAllNotifications, nGetAllNotifications,
             &TestStress::GetAllNotifications);
    Schedule("PlayerRefresh", doPlayerRefresh, nPlayerRefresh, &TestStress::PlayerRefresh);
    Schedule("ClubHouseRefreshPlayer", doClubHouseRefreshPlayer, nClubHouseRefreshPlayer,
             &TestStress::ClubHouseRefreshPlayer);
    Schedule("EventRegister", doEventRegister, nEventRegister, &TestStress::EventRegister);
    Schedule("ClubHouseGetPlayersInLobby", doClubHouseGetPlayersInLobby,
             nClubHouseGetPlayersInLobby, &TestStress::ClubHouseGetPlayersInLobby);
    Schedule("ClubHouseGetRooms", doClubHouseGetRooms, nClubHouseGetRooms,
             &TestStress::ClubHouseGetRooms);
    Schedule("RecordsSaveShot", doRecordsSaveShot, nRecordsSaveShot, &TestStress::RecordsSaveShot);
    Schedule("OnlineSetStatus", doOnlineSetStatus, nOnlineSetStatus, &TestStress::OnlineSetStatus);
    Schedule("Test1", doTest1, nTests, &TestStress::Test1);
    Schedule("Test2", doTest2, nTests, &TestStress::Test2);
    Schedule("Test3", doTest3, nTests, &TestStress::Test3);
    Schedule("Test4", doTest4, nTests, &TestStress::Test4);
}

// Stops new requests only; replies to those already sent are still counted as they arrive.
void TestStress::StopAll() {
    CancelInvoke();
}

void TestStress::Schedule(const char* name, bool enabled, float rate,
                          void (TestStress::*routine)()) {
    const float perSecond = rate * multiplier;
    // A stream without a positive, finite rate is not started (its interval would be none).
    if (!enabled || !std::isfinite(perSecond) || perSecond <= 0.0f) {
        return;
    }
    InvokeRepeating(name, 0.0f, 1.0f / perSecond, [this, routine] { (this->*routine)(); });
}

std::string TestStress::GetRandomItem(const std::vector<std::string>& items) {
    if (items.empty()) {
        return {};
    }
    // The distribution includes both ends, hence size minus one; on an empty list that subtraction
    // would wrap around, which the check above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
    return items[pick(random_)];
}

// The upper bound is excluded: RandomInt(0, 2) gives 0 or 1. An empty or reversed range gives min,
// since the distribution requires ordered bounds.
int TestStress::RandomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(random_);
}

// Like the other senders, this raises the count before making the call, so requests counts
// attempts and not deliveries.
void TestStress::GetAllNotifications() {
    ++requests;
    FriendsDB::GetAllNotifications(GetRandomItem(userIds), Counted<NotificationsList>());
}

void TestStress::PlayerRefresh() {
    ++requests;
    PlayerDB::RefreshPlayer(GetRandomItem(userIds), Counted<bool>());
}

void TestStress::ClubHouseRefreshPlayer() {
    ++requests;
    ClubHouseDB::RefreshPlayer(GetRandomItem(userIds), Counted<bool>());
}

void TestStress::ClubHouseGetPlayersInLobby() {
    ++requests;
    ClubHouseDB::GetPlayersInLobby(kLobby, Counted<ClubHousePlayerList>());
}

void TestStress::ClubHouseGetRooms() {
    ++requests;
    ClubHouseDB::GetRooms(kLobby, Counted<ClubHouseRoomList>());
}

void TestStress::EventRegister() {
    ++requests;
    engine::HttpFields form = EventsDB::CreateEventFormBase("shot");
    // The user id is replaced inside the base form instead of appended, so the form does not gain
    // a second "userid" field.
    for (auto& [name, value] : form) {
        if (name == "userid") {
            value = GetRandomItem(userIds);
        }
    }
    form.emplace_back("type", "game");
    // The ranges leave out their upper bound, so distances run from 0 to 299 and tournament ids
    // from 1 to 49.
    form.emplace_back("distance", std::to_string(RandomInt(0, 300)));
    form.emplace_back("distanceline", std::to_string(RandomInt(0, 20)));
    form.emplace_back("attempts", std::to_string(RandomInt(0, 20)));
    form.emplace_back("club", GetRandomItem(clubs));
    form.emplace_back("level", "Basic");
    form.emplace_back("mode", GetRandomItem(gameModes));
    form.emplace_back("tournamentid", std::to_string(RandomInt(1, 50)));
    form.emplace_back("data", "0");
    EventsDB::Send(std::move(form), Counted<bool>());
}

void TestStress::RecordsSaveShot() {
    ++requests;
    RecordsDB::SaveShot(GetRandomItem(userIds), GetRandomItem(shotTerms), RandomInt(0, 300),
                        Counted<bool>());
}

void TestStress::OnlineSetStatus() {
    ++requests;
    PlayerDB::UpdateOnlineStatus(GetRandomItem(userIds), RandomInt(0, 2) == 1, Counted<bool>());
}

// The number becomes part of the service name, so 3 calls "tarselTest3", with an empty form.
void TestStress::TestService(int n) {
    ++requests;
    if (Services* services = Services::instance()) {
        services->RequestBool({}, "tarselTest" + std::to_string(n), Counted<bool>(), kRetries);
    }
}

}  // namespace Tarsel
