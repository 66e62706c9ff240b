#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassicClassificationRow.h"
#include "competition/ClassicClassificationSortableTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

HolesInfoList Holes(int first, int last) {
    HolesInfoList list;
    for (int h = first; h <= last; ++h) {
        HolesInfo hole;
        hole.holeNum = h;
        list.rows.push_back(hole);
    }
    return list;
}

// One course-round row of a table, its nine hole texts read back as one line ("." = empty).
class CourseRankingRows : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& tableObject = Create("Table");
        table_ = &tableObject.AddComponent<ClassicClassificationSortableTable>();
        engine::SceneObject& rowObject = Create("Row");
        row_ = &rowObject.AddComponent<ClassicClassificationRow>();
        for (int h = 0; h < 9; ++h) {
            row_->txtHoles.emplace_back(
                &Create("Hole" + std::to_string(h)).AddComponent<engine::RichText>(""));
        }
        row_->txtTotal = &Create("Total").AddComponent<engine::RichText>("");
        row_->txtNick = &Create("Nick").AddComponent<engine::RichText>("");
        row_->txtPosition = &Create("Position").AddComponent<engine::RichText>("");
        row_->classification = table_;
    }

    std::string Show(const std::vector<int>& values, bool front) {
        ClassicClassificationRowData data;
        data.holes.strokes = values;
        row_->Clean();
        table_->frontSet = front;
        row_->SetValues(1, data);
        std::string line;
        for (const auto& text : row_->txtHoles) {
            line += (text->text().empty() ? "." : text->text()) + " ";
        }
        return line;
    }

    ClassicClassificationSortableTable* table_ = nullptr;
    ClassicClassificationRow* row_ = nullptr;
};

TEST_F(CourseRankingRows, CoursePlayValuesFollowTheTournamentsHoleList) {
    table_->st = ScoreType::Classic;
    struct Case {
        const char* name;
        HolesInfoList holes;
        std::vector<int> values;
        const char* front;
        const char* back;
    };
    const Case cases[] = {
        {"nine holes played on the back nine",
         Holes(10, 18),
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         ". . . . . . . . . ",
         "1 2 3 4 5 6 7 8 9 "},
        {"eighteen holes",
         Holes(1, 18),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         "1 2 3 4 5 6 7 8 9 ",
         "10 11 12 13 14 15 16 17 18 "},
        {"holes 4 to 12",
         Holes(4, 12),
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         ". . . 1 2 3 4 5 6 ",
         "7 8 9 . . . . . . "},
        {"a round shorter than the list",
         Holes(1, 9),
         {5, 6},
         "5 6 . . . . . . . ",
         ". . . . . . . . . "},
        {"no hole list yet",
         HolesInfoList{},
         {1, 2, 3},
         ". . . . . . . . . ",
         ". . . . . . . . . "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table_->holesInfo = c.holes;
        EXPECT_EQ(Show(c.values, true), c.front);
        EXPECT_EQ(Show(c.values, false), c.back);
    }
}

TEST_F(CourseRankingRows, OtherBoardsWriteOneValuePerHoleInOrder) {
    table_->st = ScoreType::PuttingGreen;
    struct Case {
        std::vector<int> values;
        const char* front;
        const char* back;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "1 2 3 4 5 6 7 8 9 ", ". . . . . . . . . "},
        {{1, 2, 3}, "1 2 3 . . . . . . ", ". . . . . . . . . "},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "1 2 3 4 5 6 7 8 9 ", "10 11 . . . . . . . "},
        {{}, ". . . . . . . . . ", ". . . . . . . . . "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        EXPECT_EQ(Show(c.values, true), c.front);
        EXPECT_EQ(Show(c.values, false), c.back);
    }
}

TEST_F(CourseRankingRows, MedalValuesOverParCarryAPlus) {
    table_->st = ScoreType::Minigolf;
    struct Case {
        ScoringMode scoring;
        int strokes;
        const char* total;
    };
    for (const Case& c :
         {Case{ScoringMode::Medal, 3, "+3"}, Case{ScoringMode::Medal, 0, "0"},
          Case{ScoringMode::Medal, -2, "-2"}, Case{ScoringMode::Stableford, 3, "3"}}) {
        table_->scoring = c.scoring;
        ClassicClassificationRowData data;
        data.strokes = c.strokes;
        data.holes.strokes = {c.strokes};
        row_->SetValues(1, data);
        EXPECT_EQ(row_->txtTotal->text(), c.total);
        EXPECT_EQ(row_->txtHoles[0]->text(), c.total);
    }
}

}  // namespace
