/*
 * Tests the reading of translation files in three stages: whether the contents are usable at all,
 * how they split into rows, and how a row splits into key and text. These run as parameterised
 * tests over named cases. Two plain tests cover the file name for a language and the comparer that
 * lets keys match in any letter case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DictionaryCaseInsensitive.h"
#include "core/TranslationFile.h"

namespace {

using Tarsel::TranslationFile;

struct LineCase {
    const char* name;
    std::string row;
    // When false, key and text are not compared.
    bool taken;
    std::string key;
    std::string text;
};

// GoogleTest finds this overload through the type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class TranslationLine : public testing::TestWithParam<LineCase> {};

TEST_P(TranslationLine, TakesOnlyRowsOfThreeFields) {
    const LineCase& c = GetParam();
    const std::optional<TranslationFile::Line> line = TranslationFile::ParseLine(c.row);
    ASSERT_EQ(line.has_value(), c.taken);
    if (line) {
        EXPECT_EQ(line->key, c.key);
        EXPECT_EQ(line->text, c.text);
    }
}

// A row needs exactly three fields and a key that is not empty. The text may be empty, but a
// semicolon inside it makes a fourth field, so the whole row is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, TranslationLine,
    testing::Values(LineCase{"Plain", "12;Play;Jugar", true, "Play", "Jugar"},
                    LineCase{"KeySuffixKept", "3;Play\\.menu;Jugar", true, "Play\\.menu", "Jugar"},
                    LineCase{"RichTextTags", "4;Could not connect.<br>Retry;No se pudo.<br>Otra",
                             true, "Could not connect.<br>Retry", "No se pudo.<br>Otra"},
                    LineCase{"EmptyText", "5;Exit;", true, "Exit", ""},
                    LineCase{"FormatArguments", "6;Hole {0} of {1};Hoyo {0} de {1}", true,
                             "Hole {0} of {1}", "Hoyo {0} de {1}"},
                    LineCase{"TwoFields", "7;Exit", false, "", ""},
                    LineCase{"FourFields", "8;Exit;Salir;ya", false, "", ""},
                    LineCase{"NoSeparator", "Exit", false, "", ""},
                    LineCase{"EmptyKey", "9;;Texto", false, "", ""},
                    LineCase{"Empty", "", false, "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct RowsCase {
    const char* name;
    std::string contents;
};

void PrintTo(const RowsCase& c, std::ostream* out) {
    *out << c.name;
}

class TranslationRows : public testing::TestWithParam<RowsCase> {};

// Empty rows between others are kept, while a line end after the last row adds no further one.
TEST_P(TranslationRows, EveryLineEndGivesTheSameRows) {
    const std::vector<std::string> expected{"1;Play;Jugar", "2;Exit;Salir", "", "3;Back;Volver"};
    EXPECT_EQ(TranslationFile::SplitRows(GetParam().contents), expected);
}

// In the Mixed case, the two returns and a line feed after Salir are read as CR followed by CRLF.
// That gives two line ends, and so the one empty row that is expected.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, TranslationRows,
    testing::Values(RowsCase{"LF", "1;Play;Jugar\n2;Exit;Salir\n\n3;Back;Volver\n"},
                    RowsCase{"CRLF", "1;Play;Jugar\r\n2;Exit;Salir\r\n\r\n3;Back;Volver\r\n"},
                    RowsCase{"CR", "1;Play;Jugar\r2;Exit;Salir\r\r3;Back;Volver"},
                    RowsCase{"Mixed", "1;Play;Jugar\r\n2;Exit;Salir\r\r\n3;Back;Volver"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ReadableCase {
    const char* name;
    std::string contents;
    bool readable;
};

void PrintTo(const ReadableCase& c, std::ostream* out) {
    *out << c.name;
}

class TranslationReadable : public testing::TestWithParam<ReadableCase> {};

// The reason is written only for contents that are refused; for readable ones the string stays
// empty.
TEST_P(TranslationReadable, NeedsUtf8WithATranslationLine) {
    std::string why;
    EXPECT_EQ(TranslationFile::IsReadable(GetParam().contents, &why), GetParam().readable);
    EXPECT_EQ(why.empty(), GetParam().readable);
}

// One good row is enough, even beside a row that is not one. The last three cases have three
// fields but break UTF-8: a lone Latin-1 byte, a two-byte character missing its second byte, and a
// slash encoded in two bytes, which the standard forbids.
INSTANTIATE_TEST_SUITE_P(
    Files, TranslationReadable,
    testing::Values(ReadableCase{"OneGoodLine", "x\n1;Atr\xC3\xA1s;Back\n", true},
                    ReadableCase{"FourByteCharacter", "1;Hi;\xF0\x9F\x8F\x8C", true},
                    ReadableCase{"Empty", "", false},
                    ReadableCase{"ErrorPage", "<html><body>Not here</body></html>", false},
                    ReadableCase{"Latin1Byte", "1;Back;Atr\xE1s\n", false},
                    ReadableCase{"CutCharacter", "1;Back;Atr\xC3", false},
                    ReadableCase{"OverlongSlash", "1;a;\xC0\xAF", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TranslationFileName, IsTheLanguageNameWithTxt) {
    EXPECT_EQ(TranslationFile::FileName(Tarsel::Languages::es), "es.txt");
    EXPECT_EQ(TranslationFile::FileName(Tarsel::Languages::kr), "kr.txt");
    EXPECT_EQ(TranslationFile::FileName(Tarsel::Languages::jp), "jp.txt");
}

// The same object serves as equality with two arguments and as hash with one. Keys that compare
// equal must give equal hashes, or a hash table would miss them.
TEST(DictionaryCaseInsensitive, KeysMatchInAnyLetterCase) {
    Tarsel::DictionaryCaseInsensitive comparer;
    EXPECT_TRUE(comparer("Play", "PLAY"));
    EXPECT_TRUE(comparer("atr\xC3\xA1s", "ATR\xC3\x81S"));  // atrás / ATRÁS
    EXPECT_FALSE(comparer("Play", "Plays"));
    EXPECT_FALSE(comparer("Play", "Pl ay"));
    EXPECT_EQ(comparer("Play"), comparer("pLAY"));
}

}  // namespace
