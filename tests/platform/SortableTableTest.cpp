/*
 * Checks a paged ranking table that keeps a window of rows from the last accepted reply, shows one
 * page of it and sends a request when the wanted page lies outside. Enabling the table sends the
 * first request, and a reply counts only if it belongs to the latest one. Most tests run without
 * services and hand replies to OnDataLoaded themselves. The last one sends real requests to a
 * loopback server, which holds one reply back so that it arrives after a newer one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "platform/SortableTableBase.h"
#include "tests/support/ServicesFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using golftest::LoopbackReply;
using golftest::LoopbackRequest;
using Tarsel::PageRequest;

struct RankRow {
    std::string nick;
    int score = 0;
};
// The names listed here are also the JSON keys that the loopback server writes.
ENGINE_RECORD(RankRow, nick, score);

struct RankPage {
    int total = 0;
    int offset = 0;
    std::vector<RankRow> rows;
};
ENGINE_RECORD(RankPage, total, offset, rows);

class RankRowView : public Tarsel::SortableTableRow<RankRow> {
public:
    // Relies on the cell order set by BuildTable: place first, then nick. The position counts from
    // 1, so list index 0 shows as 1.
    void SetValues(int position, const RankRow& data) override {
        fields[0]->SetText(std::to_string(position));
        fields[1]->SetText(data.nick);
    }
};

// A ranking table as the screens build them: it asks the "rankingList" service for a page and
// shows the window the reply carries. Without services it only records its requests.
class RankingTable : public Tarsel::SortableTable<RankRow> {
public:
    void LoadData(const std::string& order, int page) override {
        // The base call must come first, because it records the request that lastRequest returns
        // on the next line.
        SortableTableBase::LoadData(order, page);
        // A copy, not a reference: it travels with the callback, so that OnDataLoaded can compare
        // the reply's own request with whichever is the latest by then.
        const PageRequest request = lastRequest();
        sent.push_back(request);
        Tarsel::Services* services = Tarsel::Services::instance();
        if (services == nullptr) {
            return;
        }
        // The reply may come after the table is destroyed. The reference is tested in the
        // callback, which then leaves without touching the table.
        engine::Ref<RankingTable> self = this;
        // The service is asked for a row offset, not a page: with ten rows a page, page 3 is sent
        // as offset 30.
        services->Request<RankPage>(
            {{"order", request.order}, {"offset", std::to_string(GetPageOffset(page))}},
            "rankingList",
            [self, request](const Tarsel::Response& response, const RankPage& reply) {
                if (!self) {
                    return;
                }
                // A successful reply without rows is passed on as a failed load, just like an
                // error response.
                if (response.IsOk() && !reply.rows.empty()) {
                    self->OnDataLoaded(request, true, reply.total, reply.rows, reply.offset);
                } else {
                    self->OnDataLoaded(request, false, 0, {}, 0);
                }
            },
            true);
    }
    std::vector<PageRequest> sent;
};

// Returns the table still inactive, so that the caller decides when the first load is sent, with
// all parts already wired. The number of row views is also the page size.
RankingTable& BuildTable(engine::SceneObject& object, int rows) {
    object.SetActive(false);
    auto& table = object.AddComponent<RankingTable>();
    table.defaultOrder = "score";
    table.columnNames = {"score", "nick"};
    // Markers are added in the order of columnNames, so marker 0 belongs to score and marker 1 to
    // nick.
    for (const std::string& name : table.columnNames) {
        table.columnMarkers.emplace_back(
            &engine::SceneObject::Create("Marker" + name, object.transform()));
    }
    table.btnPrevPage =
        &engine::SceneObject::Create("Prev", object.transform()).AddComponent<engine::Button>();
    table.btnNextPage =
        &engine::SceneObject::Create("Next", object.transform()).AddComponent<engine::Button>();
    table.loadingIcon = &engine::SceneObject::Create("Loading", object.transform());
    table.msgError = &engine::SceneObject::Create("Error", object.transform());
    for (int r = 0; r < rows; ++r) {
        engine::SceneObject& rowObject =
            engine::SceneObject::Create("Row" + std::to_string(r), object.transform());
        auto& row = rowObject.AddComponent<RankRowView>();
        for (const char* cell : {"Place", "Nick"}) {
            row.fields.emplace_back(&engine::SceneObject::Create(cell, rowObject.transform())
                                         .AddComponent<engine::RichText>(""));
        }
        table.pageRows.emplace_back(&row);
    }
    return table;
}

// Makes rows as a list sorted by falling score would hold them. Rows(30, 10) gives p30 to p39 with
// scores 970 down to 961.
std::vector<RankRow> Rows(int first, int count) {
    std::vector<RankRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({"p" + std::to_string(first + i), 1000 - first - i});
    }
    return rows;
}

// The places the rows show, "" for an empty row.
std::vector<std::string> Places(const RankingTable& table) {
    std::vector<std::string> places;
    for (const auto& row : table.pageRows) {
        places.push_back(row->fields[0]->text());
    }
    return places;
}

class SortableTableTest : public testing_support::WorldTest {
protected:
    RankingTable& Table(int rows = 10) {
        RankingTable& table = BuildTable(Create("Table"), rows);
        table.gameObject().SetActive(true);
        return table;
    }
    // Answers the last request with `count` rows from list index `offset` of `total`.
    static void Answer(RankingTable& table, int total, int offset, int count) {
        // Passing lastRequest makes this the awaited reply; with any older request the table would
        // drop it.
        table.OnDataLoaded(table.lastRequest(), true, total, Rows(offset, count), offset);
    }
};

TEST_F(SortableTableTest, EnablingLoadsTheFirstPageInTheDefaultOrder) {
    RankingTable& table = Table();
    ASSERT_EQ(table.sent.size(), 1u);
    EXPECT_EQ(table.sent[0].order, "score");
    EXPECT_EQ(table.sent[0].page, 0);
    EXPECT_TRUE(table.loading);
    EXPECT_TRUE(table.loadingIcon->activeSelf());
    EXPECT_TRUE(table.columnMarkers[0]->activeSelf());
    EXPECT_FALSE(table.columnMarkers[1]->activeSelf());
}

TEST_F(SortableTableTest, TheLastPageOfAShortListShowsItsRowsAndLeavesTheRestEmpty) {
    RankingTable& table = Table();
    // The window holds the whole list, so 25 rows make pages of 10, 10 and 5 and no further
    // request is needed. The third NextPage in the loop is the one that must do nothing.
    Answer(table, 25, 0, 25);
    const bool expectedNext[] = {true, true, false};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(table.currentPage, page);
        EXPECT_EQ(table.CanGoNext(), expectedNext[page]);
        EXPECT_EQ(table.btnNextPage->gameObject().activeSelf(), expectedNext[page]);
        EXPECT_EQ(table.btnPrevPage->gameObject().activeSelf(), page > 0);
        table.NextPage();
    }
    EXPECT_EQ(table.currentPage, 2) << "no page after the last";
    EXPECT_EQ(Places(table),
              (std::vector<std::string>{"21", "22", "23", "24", "25", "", "", "", "", ""}));
    EXPECT_EQ(table.sent.size(), 1u);
}

TEST_F(SortableTableTest, PagingInsideTheWindowSendsNothingAndOutsideItAsksForThePage) {
    struct Case {
        const char* name;
        int windowOffset, windowRows, startPage;
        std::vector<char> steps;  // '>' next, '<' previous
        int requestedPage;        // -1: no new request
        int shownPage;
    };
    // A window of 30 rows from 0 covers pages 0 to 2, so the third step forward has to ask for
    // page 3. One from 30 covers pages 3 to 5: going back from 4 stays inside, going back from 3
    // asks for page 2. shownPage is compared just in the cases without a new request.
    const Case cases[] = {
        {"twice inside", 0, 30, 0, {'>', '>'}, -1, 2},
        {"third leaves", 0, 30, 0, {'>', '>', '>'}, 3, 2},
        {"back before the window", 30, 30, 3, {'<'}, 2, 3},
        {"back inside", 30, 30, 4, {'<'}, -1, 3},
        {"back on page 0", 0, 30, 0, {'<'}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankingTable& table = Table();
        // The load sent on enabling is still unanswered, so a start page further on becomes
        // current when the reply below arrives.
        table.GoPage(c.startPage);
        table.OnDataLoaded(table.lastRequest(), true, 100, Rows(c.windowOffset, c.windowRows),
                           c.windowOffset);
        const std::size_t before = table.sent.size();
        for (char step : c.steps) {
            step == '>' ? table.NextPage() : table.PrevPage();
        }
        if (c.requestedPage < 0) {
            EXPECT_EQ(table.sent.size(), before);
        } else {
            ASSERT_EQ(table.sent.size(), before + 1);
            EXPECT_EQ(table.sent.back().page, c.requestedPage);
        }
        // With nothing in flight, the page number moves as soon as the request is sent, before any
        // rows have come.
        EXPECT_EQ(table.currentPage, c.requestedPage < 0 ? c.shownPage : c.requestedPage);
        engine::Destroy(table.gameObject());
        Step();
    }
}

TEST_F(SortableTableTest, FindingARowLoadsItsPageAndShowsItsPlace) {
    RankingTable& table = Table();
    Answer(table, 100, 0, 10);
    // The row is a list index counted from 0: 57 / 10 gives page 5, 57 % 10 gives row 7, and its
    // place is 58.
    table.FindRow(57);
    EXPECT_EQ(table.sent.back().page, 5);
    Answer(table, 100, 50, 10);
    EXPECT_EQ(Places(table)[7], "58");
}

TEST_F(SortableTableTest, OrderingByAnUnknownColumnHidesEveryMarkerAndStillLoads) {
    RankingTable& table = Table();
    Answer(table, 100, 0, 10);
    // The order is sent as given even though no column has that name, and the table goes back to
    // the first page.
    table.OrderBy("handicap");
    EXPECT_FALSE(table.columnMarkers[0]->activeSelf());
    EXPECT_FALSE(table.columnMarkers[1]->activeSelf());
    EXPECT_EQ(table.sent.back().order, "handicap");
    EXPECT_EQ(table.sent.back().page, 0);
}

TEST_F(SortableTableTest, AFailedLoadEmptiesTheRowsAndTheNextGoodOneClearsTheError) {
    RankingTable& table = Table();
    Answer(table, 100, 0, 30);
    table.NextPage();
    // Page 1 came from the window of 30 rows, but page 5 starts at row 50 and needs a request,
    // which then fails.
    table.GoPage(5);
    table.OnDataLoaded(table.lastRequest(), false, 0, {}, 0);
    EXPECT_TRUE(table.msgError->activeSelf());
    EXPECT_FALSE(table.loadingIcon->activeSelf());
    EXPECT_FALSE(table.btnPrevPage->gameObject().activeSelf());
    EXPECT_FALSE(table.btnNextPage->gameObject().activeSelf());
    EXPECT_EQ(Places(table), std::vector<std::string>(10, ""));
    table.NextPage();  // nothing to page through
    table.ReloadTable();
    // The error goes away when the reload is sent, not when its answer arrives. The row showing
    // place 1 afterwards means the table is back on page 0, not on the failed page 5.
    EXPECT_FALSE(table.msgError->activeSelf());
    Answer(table, 100, 0, 10);
    EXPECT_EQ(Places(table)[0], "1");
}

TEST_F(SortableTableTest, AReplyToAnEarlierRequestIsDroppedAndTheLastOneFillsItsOwnPage) {
    RankingTable& table = Table();
    Answer(table, 100, 0, 10);
    table.GoPage(3);
    // Must be copied before the next GoPage, which replaces the last request.
    const PageRequest stale = table.lastRequest();
    table.GoPage(6);  // sent while page 3 is in flight: the page stays until its answer
    EXPECT_EQ(table.currentPage, 3);
    table.OnDataLoaded(stale, true, 100, Rows(30, 10), 30);
    EXPECT_TRUE(table.loading) << "the answer to page 6 is still awaited";
    EXPECT_EQ(Places(table)[0], "1") << "the rows shown before stay";
    // The reply to the last request moves the table to page 6, whose first row is list index 60
    // and so place 61.
    Answer(table, 100, 60, 10);
    EXPECT_EQ(table.currentPage, 6);
    EXPECT_FALSE(table.loading);
    EXPECT_EQ(Places(table)[0], "61");
}

// The table over HTTP: a loopback server sorts and cuts a list of 45 players into windows of 20
// rows; the table shows pages of 10.
class SortableTableOverHttp : public golftest::ServicesFixture {
protected:
    // Builds the JSON for at most 20 rows and stops at the end of the list: offset 40 gives the
    // five rows 40 to 44. The rows come out by falling score, and the order field of the request
    // is not read.
    static LoopbackReply Window(const LoopbackRequest& request) {
        // A request without an offset gets the first window.
        const int offset = std::stoi(request.Field("offset").value_or("0"));
        std::string rows;
        for (int i = offset; i < std::min(offset + 20, 45); ++i) {
            rows += std::string(rows.empty() ? "" : ",") + R"({"nick":"p)" + std::to_string(i) +
                    R"(","score":)" + std::to_string(1000 - i) + "}";
        }
        LoopbackReply reply = LoopbackReply::Json(
            Ok(R"({"total":45,"offset":)" + std::to_string(offset) + R"(,"rows":[)" + rows + "]}"));
        // The answer to the window at 20 is slow: it comes after the one asked for later.
        reply.hold = offset == 20;
        return reply;
    }
};

TEST_F(SortableTableOverHttp, PagesThroughTheServedRowsAndDropsAStalePage) {
    server().ScriptResponder("/services/rankingList.php", Window);
    RankingTable& table = BuildTable(Create("Ranking"), 10);
    table.gameObject().SetActive(true);
    // The reply comes over a real connection, so the test steps the world until the table has
    // taken it in.
    StepUntil([&] { return !table.loading; });
    EXPECT_EQ(Places(table)[0], "1");
    EXPECT_EQ(table.pageRows[0]->fields[1]->text(), "p0");
    // Rows 10 to 19 lie in the first window of 20, so the page changes within the call and the
    // server still counts one request.
    table.NextPage();
    EXPECT_EQ(Places(table)[9], "20") << "page 1 from the window held";
    EXPECT_EQ(server().RequestsTo("/services/rankingList.php").size(), 1u);

    table.NextPage();  // page 2 lies outside the window: asked for, answer held
    // Waits until the server really holds the request for page 2, so that the jump to page 4 is
    // sure to come later.
    StepUntil([&] { return server().heldCount() == 1; });
    table.GoPage(4);  // the player jumps on before it comes
    StepUntil([&] { return !table.loading; });
    EXPECT_EQ(table.currentPage, 4);
    EXPECT_EQ(Places(table),
              (std::vector<std::string>{"41", "42", "43", "44", "45", "", "", "", "", ""}));
    server().Release();
    // A dropped reply changes nothing on screen, so the log line is the sign that it has arrived.
    // Without this wait the checks below could pass before the late reply was handled.
    StepUntil([&] { return Logged("Table: dropped the reply to an earlier request for page 2"); });
    EXPECT_EQ(table.currentPage, 4);
    EXPECT_EQ(Places(table)[0], "41") << "the late page 2 fills nothing";

    // The window at 40 holds five rows, so page 3, rows 30 to 39, is fetched as the fourth
    // request, after offsets 0, 20 and 40.
    table.PrevPage();  // page 3 is before the window at 40
    StepUntil([&] { return !table.loading; });
    EXPECT_EQ(Places(table)[0], "31");
    auto sent = server().RequestsTo("/services/rankingList.php");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].Field("offset"), "30");
    EXPECT_EQ(sent[3].Field("order"), "score");
}

}  // namespace
