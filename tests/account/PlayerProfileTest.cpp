/*
 * Drives the game's own profile screen by opening a profile and then calling its reply handlers
 * directly, in place of the services. Each handler takes the user id the reply belongs to, and the
 * screen uses it to ignore replies for a profile it no longer shows. A profile needs three
 * replies: the records, the ranking position and the tournaments won. The loading icon goes away
 * only when all three have succeeded, and a failed one is sent to the error log service instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerProfile.h"
#include "competition/RecordsData.h"
#include "core/Response.h"
#include "core/SystemConfig.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

constexpr const char* kErrorLog = "/auxservices/logError.php";

// The counts all differ, so two labels filled in the wrong order cannot pass unnoticed.
RecordsData Records(const std::string& userid, const std::string& nick) {
    RecordsData records;
    records.userid = userid;
    records.nick = nick;
    records.handicap = 12.3f;
    records.bogey = 1;
    records.par = 2;
    records.birdie = 3;
    records.eagle = 4;
    records.albatross = 5;
    records.condor = 6;
    records.distance = 274;
    records.wins = 8;
    records.losses = 9;
    records.ace = 10;
    return records;
}

Response Ok() {
    Response ok;
    ok.status = Response::Status::Ok;
    return ok;
}

// The details text, not the message, is what the error report is expected to carry.
Response Failed() {
    Response failed;
    failed.status = Response::Status::Error;
    failed.message = "SERVICE ERROR. PLEASE TRY AGAIN LATER";
    failed.details = "down";
    return failed;
}

// The profile screen as the menus hold it; the replies are handed to it as the services' calls
// would.
class PlayerProfileTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the server and the menus used below belong to the
        // fixture.
        GameFixture::SetUp();
        // The test hands the profile its records: the services' own never come.
        server().Script("/services/recordsGetPlayer.php", golftest::LoopbackReply::Held());
        // The game's own profile screen.
        profile_ = menus()
                       .gameObject()
                       .transform()
                       .Find("PlayerProfile")
                       ->gameObject()
                       .GetComponent<PlayerProfile>();
        ASSERT_NE(profile_, nullptr);
        config_ = &Create("Config").AddComponent<SystemConfig>();
        server().Script(kErrorLog,
                        golftest::LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    }
    // A profile opened and its records arrived.
    void Open(const std::string& userid, const std::string& nick) {
        // The profile has to be opened before its records arrive, since a reply is matched against
        // the user shown at that moment.
        profile_->OpenPlayerProfile(userid);
        profile_->OnRecords(userid, Ok(), Records(userid, nick));
    }
    std::vector<std::string> RecordTexts() const {
        std::vector<std::string> texts;
        for (const auto& label : profile_->txtRecords) {
            texts.push_back(label->text());
        }
        return texts;
    }
    bool Loading() const { return profile_->loadingIcon->activeSelf(); }

    PlayerProfile* profile_ = nullptr;
    SystemConfig* config_ = nullptr;
};

TEST_F(PlayerProfileTest, TheAchievementsAreOfferedOnlyOnTheLocalPlayersProfile) {
    profile_->OpenLocalPlayerProfile();
    EXPECT_EQ(profile_->player(), "OC_1001");
    EXPECT_TRUE(profile_->btnAchievements->activeSelf());
    // The same screen is reused, so the button switched on for the local player has to be switched
    // off again for another one.
    profile_->OpenPlayerProfile("OC_2002");
    EXPECT_FALSE(profile_->btnAchievements->activeSelf());
}

TEST_F(PlayerProfileTest, TheRecordsFillTheScreenInTheirOrderAndUnit) {
    struct Case {
        DistanceUnits units;
        const char* drive;
    };
    // The record holds 274 metres. That is about 299.65 yards, so the US text is rounded to 300;
    // cutting off the decimals would give 299.
    for (const Case& c : {Case{DistanceUnits::Metric, "274"}, Case{DistanceUnits::US, "300"}}) {
        SCOPED_TRACE(c.drive);
        config_->unitSystem = c.units;
        Open("OC_2002", "Rita");
        EXPECT_TRUE(menus().IsOnTop(*profile_));
        EXPECT_EQ(profile_->txtPlayerName->text(), "Rita");
        EXPECT_EQ(RecordTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", c.drive,
                                                           "8", "9", "10"}));
    }
}

TEST_F(PlayerProfileTest, TheHandicapReadsWithItsSmallDecimalOnACommaDevice) {
    engine::Culture::SetCurrent(engine::Culture::FromName("es-ES"));
    Open("OC_2002", "Rita");
    // 12.3 is split at a decimal point and the 3 is put behind a size tag. A number written the
    // device's way, "12,3", would offer no point to split at.
    EXPECT_EQ(profile_->txtHandicap->text(), "12.<size=70%>3");
}

TEST_F(PlayerProfileTest, APlayerWithoutAPositionShowsNotAvailable) {
    Open("OC_2002", "Rita");
    struct Case {
        int position;
        const char* shown;
    };
    // Position 0 stands for no position and is not shown as a number; 17 is shown as it is.
    for (const Case& c : {Case{0, "N/A"}, Case{17, "17"}}) {
        profile_->OnUlvarPosition("OC_2002", Ok(), c.position);
        EXPECT_EQ(profile_->txtUlvarPosition->text(), c.shown);
    }
}

TEST_F(PlayerProfileTest, TheIconStaysUntilTheLastCountOfTheProfileShownNow) {
    Open("OC_2002", "Rita");
    // The records are in, but the position and the tournaments are still to come.
    EXPECT_TRUE(Loading());
    profile_->OnUlvarPosition("OC_2002", Ok(), 3);
    EXPECT_TRUE(Loading());

    // A second profile before the first one's competitions arrived.
    Open("OC_3003", "Sam");
    // Sam's records and position have now arrived, so one more counted reply would hide the icon.
    // That makes the late reply for OC_2002 below a real test: if it were counted, the icon would
    // vanish too early.
    profile_->OnUlvarPosition("OC_3003", Ok(), 9);
    // The first profile's late reply belongs to no profile shown.
    profile_->OnTournamentsWon("OC_2002", Ok(), 4);
    EXPECT_TRUE(Loading());
    // The late reply must not write its 4 into the label either.
    EXPECT_EQ(profile_->txtTournamentsWon->text(), "");
    profile_->OnTournamentsWon("OC_3003", Ok(), 2);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(profile_->txtTournamentsWon->text(), "2");
    EXPECT_EQ(profile_->txtUlvarPosition->text(), "9");
}

TEST_F(PlayerProfileTest, EachFailedRequestIsReportedWithItsPlaceAndKeepsTheIcon) {
    struct Case {
        const char* action;
        const char* code;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // fails a different handler.
        void (*fail)(PlayerProfile&);
    };
    const Case cases[] = {
        {"PlayerProfile.GetPlayerData", "PlayerProfile_GetPlayerData1",
         [](PlayerProfile& p) { p.OnRecords("OC_2002", Failed(), RecordsData{}); }},
        {"PlayerProfile.GetUlvarPlayerPosition", "PlayerProfile_GetUlvarPlayerPosition",
         [](PlayerProfile& p) { p.OnUlvarPosition("OC_2002", Failed(), 0); }},
        {"PlayerProfile.GetCompetitionsWon", "PlayerProfile_GetCompetitionsWon",
         [](PlayerProfile& p) { p.OnTournamentsWon("OC_2002", Failed(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        server().ClearRequests();
        // Open would already deliver good records, so the case in which the records themselves
        // fail only opens the profile.
        if (std::string(c.code) == "PlayerProfile_GetPlayerData1") {
            profile_->OpenPlayerProfile("OC_2002");
        } else {
            Open("OC_2002", "Rita");
        }
        c.fail(*profile_);
        ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kErrorLog).empty(); }, 200));
        const auto report = server().RequestsTo(kErrorLog).front();
        EXPECT_EQ(report.Field("action"), c.action);
        EXPECT_EQ(report.Field("code"), c.code);
        EXPECT_EQ(report.Field("details"), "down");
        if (std::string(c.code) == "PlayerProfile_GetPlayerData1") {
            // Without records there is nothing to show, so the screen stays off the top of the
            // menus.
            EXPECT_FALSE(profile_->_statsLoaded);
            EXPECT_FALSE(menus().IsOnTop(*profile_)) << "the screen is not opened";
        } else {
            // The other two fail after the records have arrived. A failed reply does not count as
            // loaded, so the icon stays.
            EXPECT_TRUE(Loading());
        }
    }
}

}  // namespace
