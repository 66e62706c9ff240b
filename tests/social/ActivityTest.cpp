/*
 * Checks how player activity turns into text and how that text reaches the screen, in a scrolling
 * ticker and in a table. FormatActivity makes one sentence from an entry, and both displays build
 * on it, so their tests compare against its output instead of spelling the sentence out again. The
 * ticker fetches the feed by itself once frames are stepped and decides at the end of each pass
 * whether to fetch again; the table loads only when asked. A scripted loopback server supplies the
 * good and failed feeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "social/PlayersActivity.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kFeed = "/services/activity/getActivity.php";

// The default time is late in the evening. The expected texts still show the 5th, so a conversion
// that moved the time forward by two hours would be noticed as a wrong day.
ActivityInfo Entry(ActivityType type, std::string customData,
                   std::string date = "2026-03-05 22:30:00") {
    ActivityInfo info;
    info.userid = "U2";
    info.nick = "Bob";
    info.type = static_cast<int>(type);
    info.date = std::move(date);
    info.customData = std::move(customData);
    return info;
}

// Builds the feed's JSON with the given number of equal rows, with commas only between them, so
// zero gives an empty list. The type is written as a bare 2 and must stay the value of GameWin,
// because the table test compares these rows with such an entry.
std::string FeedJson(int entries) {
    std::string rows;
    for (int i = 0; i < entries; ++i) {
        rows += std::string(i > 0 ? "," : "") +
                R"({"userid":"U2","nick":"Bob","type":2,"date":"2026-03-05 22:30:00",)" +
                R"("customData":"Ann"})";
    }
    return R"({"numRows":)" + std::to_string(entries) + R"(,"cachedOffset":0,"rows":[)" + rows +
           "]}";
}

class ActivityTest : public golftest::ServicesFixture {
protected:
    // Creates the manager on first use and afterwards only switches its culture, so a loop over
    // languages works on one component.
    void UseCulture(const std::string& culture) {
        if (localization == nullptr) {
            localization = &Create("Localization").AddComponent<LocalizationManager>();
        }
        localization->culture = culture;
    }

    LocalizationManager* localization = nullptr;
};

TEST_F(ActivityTest, EachTypeHasItsSentence) {
    EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::GameWin, "Ann")),
              "<b>Bob</b> has beaten <b>Ann</b> in a round on 3/5/2026. Great, Bob!");
    EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::TournamentWin, "Spring Open")),
              "<b>Bob</b> won the tournament: <b>Spring Open</b> on 3/5/2026. "
              "Congratulations, Bob!!!");
    // No achievement has that id: the sentence without a name.
    EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::Achievement, "9999")),
              "<b>Bob</b> got the achievement <b>''</b> on 3/5/2026. Good job, Bob!");
    ActivityInfo unknown = Entry(ActivityType::GameWin, "Ann");
    // A type without a sentence gives an empty text, not an error.
    unknown.type = 7;
    EXPECT_EQ(PlayersActivity::FormatActivity(unknown), "");
}

TEST_F(ActivityTest, AnAchievementIdThatIsNoNumberIsShownAsItCame) {
    // An id that cannot be parsed is quoted unchanged and logged. The numeric but unknown 9999
    // above parses well, so there the quotes stay empty.
    EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::Achievement, "Eagle")),
              "<b>Bob</b> got the achievement <b>'Eagle'</b> on 3/5/2026. Good job, Bob!");
    EXPECT_TRUE(Logged("Error parsing a player activity entry : "));
}

TEST_F(ActivityTest, TheDateIsWrittenInTheShortFormOfTheLanguage) {
    const std::vector<std::pair<std::string, std::string>> cultures = {
        {"en-US", "3/5/2026"},
        {"es-ES", "05/03/2026"},
        {"ja-JP", "2026/03/05"},
        {"ko-KR", "2026-03-05"},
    };
    // The sentence itself stays English in each culture; only the order, padding and separators of
    // the date change.
    for (const auto& [culture, date] : cultures) {
        SCOPED_TRACE(culture);
        UseCulture(culture);
        EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::GameWin, "Ann")),
                  "<b>Bob</b> has beaten <b>Ann</b> in a round on " + date + ". Great, Bob!");
    }
    // An unreadable date leaves the date out, never the entry.
    EXPECT_EQ(PlayersActivity::FormatActivity(Entry(ActivityType::GameWin, "Ann", "yesterday")),
              "<b>Bob</b> has beaten <b>Ann</b> in a round on . Great, Bob!");
}

// The ticker on a 100-unit strip, its text moving 10 units a second.
class TickerTest : public ActivityTest {
protected:
    // All links are set before the first frame is stepped, so the ticker finds its panel and text
    // when it starts to run.
    TickerTest() {
        engine::SceneObject& strip = Create("PlayersActivity");
        auto& rect = strip.AddComponent<engine::RectTransform>();
        rect.sizeDelta = engine::Vector2(100.0f, 40.0f);
        engine::SceneObject& text = engine::SceneObject::Create("Text", strip.transform());
        textRect = &text.AddComponent<engine::RectTransform>();
        ticker = &strip.AddComponent<PlayersActivity>();
        ticker->panel = &rect;
        ticker->textActivity = &text.AddComponent<engine::RichText>("");
        ticker->_speed = 10;
        ticker->glyphWidth = 1.0f;
    }
    std::size_t Fetches() { return server().RequestsTo(kFeed).size(); }

    engine::RectTransform* textRect = nullptr;
    PlayersActivity* ticker = nullptr;
};

TEST_F(TickerTest, EntriesAreJoinedBySeparatorsAndOneEntryHasNone) {
    server().Script(kFeed, LoopbackReply::Json(Ok(FeedJson(1))));
    StepUntil([&] { return ticker->updating(); });
    EXPECT_EQ(ticker->textString().find(" || "), std::string::npos);

    ActivityInfoList two;
    two.rows = {Entry(ActivityType::GameWin, "Ann"), Entry(ActivityType::TournamentWin, "Open")};
    // Handing the list over directly avoids waiting for another fetch, which would come only at
    // the end of a pass more than a minute later.
    ticker->OnActivityLoaded(Response{}, two);
    EXPECT_EQ(ticker->textString(), PlayersActivity::FormatActivity(two.rows[0]) + " || " +
                                        PlayersActivity::FormatActivity(two.rows[1]));
    // Fitted to its visible characters and started just right of the strip.
    const float width = textRect->sizeDelta.x;
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, width + 10.0f);
}

TEST_F(TickerTest, APassEndingWithinAMinuteRestartsAndALaterOneFetchesAgain) {
    server().Script(kFeed, LoopbackReply::Json(Ok(FeedJson(1))));
    StepUntil([&] { return ticker->updating(); });
    ASSERT_EQ(Fetches(), 1u);
    // The distance is the start position plus the strip's 100 units. A start of 60, for instance,
    // would give 160 units and a pass of 16 seconds.
    const float start = textRect->anchoredPosition().x;
    // One pass: from width + 10 to -100 at 10 units a second.
    const float passSeconds = (start + 100.0f) / 10.0f;
    ASSERT_LT(passSeconds, 60.0f);
    // One second past the end, a restarted text has moved about 10 units from its start, so the
    // limit of 20 below leaves some slack. Without a restart it would be beyond -100.
    Step(static_cast<int>((passSeconds + 1.0f) / kFrame));
    EXPECT_TRUE(ticker->updating());
    EXPECT_EQ(Fetches(), 1u) << "a pass ended within the minute: the text starts over";
    EXPECT_GT(textRect->anchoredPosition().x, start - 20.0f);

    // Passes go on until one ends after the minute: then the feed is fetched again.
    StepUntil([&] { return Fetches() == 2u; }, static_cast<int>(3.0f * 60.0f / kFrame));
    StepUntil([&] { return ticker->updating(); });
}

TEST_F(TickerTest, AFailedFeedKeepsTheTextAsItWas) {
    server().Script(kFeed, LoopbackReply::Json(Refused("down")));
    // Set before any frame runs, so the text is already there when the failed reply comes in. The
    // failure is only logged, and the ticker does not start moving.
    ticker->textActivity->SetText("earlier news");
    StepUntil([&] { return Logged("There was an error retrieving players activity"); });
    EXPECT_EQ(ticker->textActivity->text(), "earlier news");
    EXPECT_FALSE(ticker->updating());
}

// The table of the feed: its rows are the formatted entries, its failure shows the error.
TEST_F(ActivityTest, TheTableShowsTheFeedOrItsError) {
    engine::SceneObject& object = Create("MenuActivity");
    // The object stays inactive until its rows and error message are linked, so the table does not
    // start up half built.
    object.SetActive(false);
    auto& table = object.AddComponent<ActivityTable>();
    table.msgError = &engine::SceneObject::Create("Error", object.transform());
    std::vector<ActivityRow*> rows;
    for (int i = 0; i < 3; ++i) {
        // There are three rows for a feed of two entries, so the last one shows that a row without
        // an entry is left blank.
        engine::SceneObject& line =
            engine::SceneObject::Create("Row" + std::to_string(i), object.transform());
        auto& row = line.AddComponent<ActivityRow>();
        row.fields.emplace_back(&engine::SceneObject::Create("Text", line.transform())
                                     .AddComponent<engine::RichText>(""));
        table.pageRows.emplace_back(&row);
        rows.push_back(&row);
    }
    server().Script(kFeed, LoopbackReply::Json(Ok(FeedJson(2))));
    object.SetActive(true);
    table.LoadData("", 0);
    // The wait relies on LoadData having raised the loading flag already. Otherwise it could end
    // at once, and the checks would see the rows as they were before the reply.
    StepUntil([&] { return !table.loading; });
    EXPECT_EQ(rows[0]->fields[0]->text(),
              PlayersActivity::FormatActivity(Entry(ActivityType::GameWin, "Ann")));
    EXPECT_EQ(rows[2]->fields[0]->text(), "");
    EXPECT_FALSE(table.msgError->activeSelf());

    // The same table is loaded again, so the error message must appear after a load that had left
    // it hidden.
    server().Script(kFeed, LoopbackReply::Json(Refused("down")));
    table.LoadData("", 0);
    StepUntil([&] { return !table.loading; });
    EXPECT_TRUE(table.msgError->activeSelf());
}

}  // namespace
