#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Response.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tarsel {

// Developer aid: loads the web services with a steady stream of the game's typical requests
// and shows how many went out and how many replies came back each second. Each enabled kind of
// request is sent `n...` times a second (times `multiplier`) for random players of the user-id
// list, the text resource "userids" (one id a line) of the data folder.
class TestStress : public engine::Component {
public:
    static constexpr const char* kUserIdsResource = "userids";
    static constexpr const char* kLobby = "dummyLobby";

    float multiplier = 1.0f;
    // The service root to load; empty keeps the one in use.
    std::string url;
    bool doGetAllNotifications = true;
    bool doPlayerRefresh = true;
    bool doClubHouseRefreshPlayer = true;
    bool doEventRegister = true;
    bool doClubHouseGetPlayersInLobby = true;
    bool doClubHouseGetRooms = true;
    bool doRecordsSaveShot = true;
    bool doOnlineSetStatus = true;
    bool doTest1 = false;
    bool doTest2 = false;
    bool doTest3 = false;
    bool doTest4 = false;
    // Requests a second.
    float nGetAllNotifications = 34;
    float nPlayerRefresh = 21;
    float nClubHouseRefreshPlayer = 9;
    float nEventRegister = 9;
    float nClubHouseGetPlayersInLobby = 9;
    float nClubHouseGetRooms = 9;
    float nRecordsSaveShot = 5;
    float nOnlineSetStatus = 1;
    float nTests = 104;
    std::vector<std::string> clubs{"ClassicWood", "ClassicIron", "ClassicPitch", "ClassicPutt"};
    std::vector<std::string> gameModes{"Practice",   "Competition", "Tournament",
                                       "Individual", "Online",      "Learning"};
    std::vector<std::string> shotTerms{"bogey", "par", "birdie", "eagle", "albatross", "condor"};
    std::vector<std::string> userIds;
    // This second's counts, and the last whole second's.
    int requests = 0;
    int responses = 0;
    int requestsPerSecond = 0;
    int responsesPerSecond = 0;
    float lastTime = 0.0f;
    // The readouts of the last second's replies and requests.
    engine::Ref<engine::Text> txtRecv;
    engine::Ref<engine::Text> txtSent;

    void Start() override;
    void Update() override;

    // Points the services at `url` again and (re)starts every enabled stream from now on.
    void RunAllTests();
    void StopAll();

    void GetAllNotifications();
    void PlayerRefresh();
    void ClubHouseRefreshPlayer();
    void EventRegister();
    void ClubHouseGetPlayersInLobby();
    void ClubHouseGetRooms();
    void RecordsSaveShot();
    void OnlineSetStatus();
    void Test1() { TestService(1); }
    void Test2() { TestService(2); }
    void Test3() { TestService(3); }
    void Test4() { TestService(4); }

    // One reply came back, whatever its status.
    void ResponseCount() { ++responses; }
    // A random entry (empty for an empty list).
    std::string GetRandomItem(const std::vector<std::string>& items);

private:
    void UseServiceRoot();
    void LoadUserIds();
    void Schedule(const char* name, bool enabled, float rate, void (TestStress::*routine)());
    void TestService(int n);
    int RandomInt(int min, int max);
    // A callback that counts the reply while this component still exists.
    template <class T>
    std::function<void(const Response&, const T&)> Counted();

    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace Tarsel
