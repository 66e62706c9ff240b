/*
 * Draws a column of test buttons and joins the chosen location when one is pressed. The table
 * kButtons supplies the location, the message and any fixed lobby or room; Update fills the gaps
 * with names built from a fresh identifier and passes the result to CallJoin. A new entry needs
 * only a new row in the table.
 */
#include "account/TestLocationLauncher.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "platform/Message.h"
#include "platform/PresenceOptions.h"
#include "platform/UserPresence.h"

namespace Tarsel {

namespace {

struct JoinButton {
    const char* caption;
    const char* location;
    // Fixed lobby and room; otherwise "Club_House_" / "Room_Test_" and the identifier's start.
    const char* lobby;
    // The test is for null: a pointer that is set is used as it stands.
    const char* room;
    // Read only when lobby is null; the lobby is then the bare start of the identifier, without
    // the "Club_House_" prefix.
    bool clubHouse;
    const char* message;
};

constexpr JoinButton kButtons[] = {
    {"Forest GC", "Online_Classic", nullptr, nullptr, false,
     R"({"mode":"Classic","course":"forest"})"},
    {"Quenby GC", "Online_Classic", nullptr, nullptr, false,
     R"({"mode":"Classic","course":"quenby","holeSet":"All","valuable":"1","scratch":"1","scoring":"medal"})"},
    {"Golf ZELK", "Online_Points", nullptr, nullptr, false,
     R"({"mode":"Points","course":"tropical","shots":"1","wood":"false","iron":"false","pitch":"true","putt":"true"})"},
    {"Driving Range", "Online_Distance", nullptr, nullptr, false,
     R"({"mode":"Distance","course":"forest","shots":"2"})"},
    {"Putting Green", "Online_PuttingGreen", nullptr, nullptr, false,
     R"({"mode":"PuttingGreen","course":"forest","holes":"12","scoring":"medal","orography":"hard","greenSpeed":"11"})"},
    {"Minigolf", "Online_Minigolf", nullptr, nullptr, false,
     R"({"mode":"Minigolf","course":"forest","holes":"9","scoring":"match"})"},
    {"Club House", "Online_Club_House", nullptr, "", true, "{}"},
    {"Forest Fixed", "Online_Classic", "Club_House_1", "Room_Test_1", false,
     R"({"mode":"Classic","course":"forest"})"},
};

}  // namespace

// Makes 32 hex digits grouped 8-4-4-4-12 by hyphens, 36 characters in all, in the form of a
// version 4 UUID. The digits come from the world's random generator, so each call advances it by
// 32 draws.
std::string TestLocationLauncher::NewGuid() {
    engine::Random& random = engine::World::Current().random();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            guid += '-';
        }
        int digit = static_cast<int>(random.NextUInt() & 0xf);
        if (i == 12) {
            digit = 4;  // a random identifier's version
        } else if (i == 16) {
            // Keeps the two low bits and sets the top one, leaving 8, 9, a or b as the UUID
            // variant requires: 14 & 3 is 2, and 8 | 2 is 10, written "a".
            digit = 8 | (digit & 3);
        }
        guid += kHex[digit];
    }
    return guid;
}

void TestLocationLauncher::Update() {
    float y = 30.0f;
    for (const JoinButton& button : kButtons) {
        const bool pressed =
            engine::ImmediateGui::Button(engine::Rect(10.0f, y, 100.0f, 30.0f), button.caption);
        // Advanced before the pressed test so that unpressed buttons keep their row too: tops at
        // 30, 70, 110 and so on, with a gap of 10 between buttons 30 high.
        y += 40.0f;
        if (!pressed) {
            continue;
        }
        _guid = NewGuid();
        // The first 8 characters end just before the first hyphen. Lobby and room share them, so
        // "3fa91c07" gives "Club_House_3fa91c07" and "Room_Test_3fa91c07".
        const std::string id8 = _guid.substr(0, 8);
        Message<Platform::PresenceOptions> join;
        join.data.isOpen = true;
        join.data.location = button.location;
        // A fixed lobby wins over clubHouse, and the prefixed name is the last resort.
        join.data.lobby = button.lobby != nullptr ? button.lobby
                          : button.clubHouse      ? id8
                                                  : "Club_House_" + id8;
        join.data.room = button.room != nullptr ? button.room : "Room_Test_" + id8;
        join.data.deepLinkMessage = button.message;
        Platform::UserPresence::CallJoin(join);
    }
}

}  // namespace Tarsel
