/*
 * Runs lesson tables through the parser and checks the rows that come out. A text is two header
 * lines followed by pieces separated by '#', five to a row: state, input, condition, behaviour and
 * next state. The parser refills one shared list and returns a reference to it, so a test must
 * finish with one result before it parses again. Broken texts throw, and the tests parse a good
 * text afterwards to see that nothing lingers.
 */
#include <gtest/gtest.h>

#include <string>

#include "lessons/CSVParser.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::CSVInstruction;
using Tarsel::CSVParseError;
using Tarsel::CSVParser;
using Tarsel::EInput;
using Tarsel::ESMState;

class LessonText : public testing_support::WorldTest {};

const std::string kHeader = "state#input#condition#behaviour#next\nLesson one\n";
// A '#' stands between rows but not after the last one, where it would make the text malformed.
const std::string kExample = kHeader +
                             "welcome1#scene_start#$$#delay_seconds(2)#lesson1_1_description#\n"
                             "lesson1_1_description#sequence_end##enable_interaction()#"
                             "lesson1_1_exercise";

TEST_F(LessonText, TheExampleTableGivesTwoRows) {
    const auto& rows = CSVParser::ParseFromString(kExample);
    ASSERT_EQ(rows.size(), 2u);
    // The constructor takes the next state second, while the text puts it last. The condition "$$"
    // and the empty one both read as "()".
    EXPECT_EQ(rows[0], CSVInstruction(ESMState::welcome1, ESMState::lesson1_1_description,
                                      EInput::scene_start, "()", "delay_seconds(2)"));
    EXPECT_EQ(rows[1], CSVInstruction(ESMState::lesson1_1_description, ESMState::lesson1_1_exercise,
                                      EInput::sequence_end, "()", "enable_interaction()"));
}

TEST_F(LessonText, MalformedTextsFailWholeAndGiveNoRows) {
    struct Case {
        const char* why;
        std::string text;
    };
    // Without the '#' between rows, the fifth piece becomes "lesson1_end", a line break and
    // "lesson1_end" again, which is no state's name. The last case shows that names are checked
    // even in a group too short to form a row.
    for (const Case& c :
         {Case{"a '#' after the last row", kExample + "#"},
          Case{"a missing '#' between rows", kHeader + "welcome1#scene_start###lesson1_end\n"
                                                       "lesson1_end#sequence_end###lesson1_end"},
          Case{"fewer than three lines", kHeader},
          Case{"an unknown input", kHeader + "welcome1#kick###lesson1_end"},
          Case{"a bad name in an incomplete group",
               kHeader + "welcome1#scene_start###lesson1_end#nowhere#x"}}) {
        // Fills the shared list first, so the failing parse starts with old rows in place. The
        // good parse afterwards must give exactly two rows, not two added to leftovers.
        CSVParser::ParseFromString(kExample);
        EXPECT_THROW(CSVParser::ParseFromString(c.text), CSVParseError) << c.why;
        EXPECT_TRUE(CSVParser::ParseFromString(kExample).size() == 2u) << c.why;
    }
}

TEST_F(LessonText, NamesIgnoreCaseBlanksAndMayBeNumbers) {
    const auto& rows = CSVParser::ParseFromString(
        kHeader + " WELCOME1 #Scene_Start#(3)#$play()$#3#\nWelcome1#6###\n 6 ");
    ASSERT_EQ(rows.size(), 2u);
    // Numbers stand for enum values: state 3 is lesson1_1_exercise, input 6 is player_any_swing
    // and state 6 is lesson1_end. The dollar signs around play() are stripped.
    EXPECT_EQ(rows[0].CurrentState(), ESMState::welcome1);
    EXPECT_EQ(rows[0].NextState(), ESMState::lesson1_1_exercise);
    EXPECT_EQ(rows[0].InputConditionString(), "(3)");
    EXPECT_EQ(rows[0].BehaviourLuaString(), "play()");
    EXPECT_EQ(rows[1].InputEnum(), EInput::player_any_swing);
    EXPECT_EQ(rows[1].NextState(), ESMState::lesson1_end);
}

TEST_F(LessonText, BlankLinesAreDroppedAndCrLfTextsReadTheSame) {
    const std::string blank = "\n\n" + kHeader + "\n" +
                              "welcome1#scene_start#$$#delay_seconds(2)#lesson1_1_description#\n\n"
                              "lesson1_1_description#sequence_end##enable_interaction()#"
                              "lesson1_1_exercise\n\n";
    EXPECT_EQ(CSVParser::ParseFromString(blank).size(), 2u);

    std::string crlf;
    // Puts '\r' before each '\n', so the empty line between the two headers becomes a lone "\r\n".
    // It must still count as blank, or h2 would be taken for part of the table.
    for (char c : "h1\n\nh2\n" + kExample.substr(kHeader.size())) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    const auto& rows = CSVParser::ParseFromString(crlf);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].CurrentState(), ESMState::lesson1_1_description);
    EXPECT_EQ(rows[1].NextState(), ESMState::lesson1_1_exercise);
}

TEST_F(LessonText, PiecesAfterTheLastRowAreReadAndDropped) {
    const auto& rows = CSVParser::ParseFromString(
        kHeader + "welcome1#scene_start###lesson1_end#lesson1_end#sequence_end");
    // Seven pieces make one row of five. The two left over are valid names, so they are dropped
    // without an error.
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(LessonText, EveryParseRefillsTheOneSharedList) {
    const auto& first = CSVParser::ParseFromString(kExample);
    const auto& second =
        CSVParser::ParseFromString(kHeader + "lesson1_end#teacher_end#(1)#x()#welcome1");
    EXPECT_EQ(&first, &second);
    // The first reference now shows the second text's single row. Code that needs its rows beyond
    // the next parse has to copy them.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].InputEnum(), EInput::teacher_end);
    EXPECT_EQ(first[0].InputConditionString(), "(1)");
}

}  // namespace
