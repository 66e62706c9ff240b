/*
 * Checks a key-value store against real files: one instance writes, and a second instance on the
 * same folder must read the same values back. The fixture gives each test its own temporary folder
 * and collects the Error messages logged meanwhile, so a test can demand a silent reopening or an
 * exact number of errors. Inner braces close one store before the next opens or before the file is
 * changed from outside. The damage tests overwrite the file with raw bytes, and one test inserts
 * rows through sqlite3 directly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff offset = -1) {
    if (offset < 0) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return;
    }
    // Opening for both reading and writing keeps the old content, so just the bytes from offset on
    // are replaced; the file must already exist.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out << bytes;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs the writable buffer of a string, which
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        subscription = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) {
                    errors.push_back(message);
                }
            });
    }
    void TearDown() override {
        subscription.Reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path file() const { return folder / Prefs::kFileName; }

    fs::path folder;
    std::vector<std::string> errors;
    // Its callback writes to errors, so it is declared after that vector and destroyed before it.
    engine::LogSubscription subscription;
};

TEST_F(PrefsTest, EachTypeSurvivesReopening) {
    {
        Prefs prefs(folder);
        EXPECT_TRUE(prefs.persistent());
        prefs.SetInt("int", -42);
        prefs.SetInt("intMin", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("intMax", std::numeric_limits<std::int32_t>::max());
        prefs.SetFloat("float", 0.1f);
        prefs.SetFloat("floatTiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("floatInf", -std::numeric_limits<float>::infinity());
        prefs.SetFloat("floatNaN", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("string", "h\xC3\xA9llo\nworld");
        prefs.SetString("emptyString", "");
    }
    Prefs prefs(folder);
    EXPECT_EQ(prefs.count(), 9u);
    EXPECT_EQ(prefs.GetInt("int"), -42);
    EXPECT_EQ(prefs.GetInt("intMin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("intMax"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.GetFloat("float"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("floatTiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.GetFloat("floatInf"), -std::numeric_limits<float>::infinity());
    // NaN differs from itself, so EXPECT_EQ can't be used; the default of 1.0 tells a stored NaN
    // from a missing key.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("floatNaN", 1.0f)));
    EXPECT_EQ(prefs.GetString("string"), "h\xC3\xA9llo\nworld");
    EXPECT_TRUE(prefs.HasKey("emptyString"));
    // The non-empty default shows that a stored empty string counts as a value and not as a
    // missing key.
    EXPECT_EQ(prefs.GetString("emptyString", "default"), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, OverwriteDeleteAndDeleteAllSurviveReopening) {
    {
        Prefs prefs(folder);
        prefs.SetInt("kept", 1);
        prefs.SetInt("overwritten", 1);
        prefs.SetInt("overwritten", 2);
        prefs.SetInt("retyped", 3);
        prefs.SetString("retyped", "three");
        prefs.SetInt("deleted", 4);
        prefs.DeleteKey("deleted");
        prefs.DeleteKey("never there");
    }
    {
        Prefs prefs(folder);
        EXPECT_EQ(prefs.GetInt("kept"), 1);
        EXPECT_EQ(prefs.GetInt("overwritten"), 2);
        EXPECT_EQ(prefs.GetString("retyped"), "three");
        EXPECT_EQ(prefs.GetInt("retyped", -1), -1);
        EXPECT_FALSE(prefs.HasKey("deleted"));
        EXPECT_EQ(prefs.count(), 3u);
        prefs.DeleteAll();
        EXPECT_EQ(prefs.count(), 0u);
        // Written after the clearing, so the last reopening checks both that the old entries are
        // gone from the file and that the store stayed usable.
        prefs.SetInt("afterDeleteAll", 5);
    }
    Prefs prefs(folder);
    EXPECT_EQ(prefs.count(), 1u);
    EXPECT_EQ(prefs.GetInt("afterDeleteAll"), 5);
    EXPECT_TRUE(errors.empty());
}

// The first store never closes, as after a crash: the second must already see every write.
TEST_F(PrefsTest, WritesReachTheDiskBeforeTheStoreCloses) {
    Prefs running(folder);
    running.SetInt("score", 7);
    running.SetString("name", "first");
    running.SetString("name", "second");
    running.SetFloat("gone", 1.0f);
    running.DeleteKey("gone");

    Prefs afterCrash(folder);
    EXPECT_EQ(afterCrash.GetInt("score"), 7);
    EXPECT_EQ(afterCrash.GetString("name"), "second");
    EXPECT_FALSE(afterCrash.HasKey("gone"));
}

// The stored type decides and nothing is converted: the int 3 isn't read as 3.0f, and the string
// "3" isn't parsed as an int.
TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs prefs = Prefs::InMemory();
    prefs.SetInt("int", 3);
    prefs.SetFloat("float", 3.5f);
    prefs.SetString("string", "3");

    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("string", -1), -1);
    EXPECT_EQ(prefs.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_TRUE(prefs.HasKey("string"));
}

TEST_F(PrefsTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
    // Each text is used as a key and inside its value. The last one passes its length, 3 + 1 + 6 =
    // 10, because a string built from the literal alone would end at the zero byte.
    const std::vector<std::string> texts = {
        "",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1 ?2 :name @p $v",
        "back\\slash %_ wildcard",
        "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8F\x8C",
        std::string("nul\0inside", 10),
    };
    {
        Prefs prefs(folder);
        for (const std::string& text : texts) {
            prefs.SetString(text, "value of " + text);
        }
    }
    Prefs prefs(folder);
    EXPECT_EQ(prefs.count(), texts.size());
    for (const std::string& text : texts) {
        EXPECT_EQ(prefs.GetString(text), "value of " + text) << text;
    }
    EXPECT_TRUE(errors.empty());
}

struct Damage {
    const char* name;
    std::streamoff offset;  // -1: the whole file is replaced
    const char* expectedError;
};

// gtest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamageTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    {
        Prefs prefs(folder);
        // The values alone take 200 * 100 = 20000 bytes, so the file reaches past 4096 + 8192 =
        // 12288, where the in-place damage ends.
        for (int i = 0; i < 200; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string garbage;
    for (int i = 0; i < 8192; ++i) {
        // A fixed formula instead of random bytes, so each run damages the file identically: 13
        // for i = 0, then 7932 % 251 = 151.
        garbage += static_cast<char>((i * 7919 + 13) % 251);
    }
    WriteBytes(file(), garbage, GetParam().offset);
    // Taken after the damage and before the next opening, so the copy set aside can be compared
    // byte for byte, including the parts left intact.
    const std::string damagedBytes = ReadBytes(file());

    {
        Prefs prefs(folder);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(GetParam().expectedError), std::string::npos) << errors[0];
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.count(), 0u);
        prefs.SetInt("fresh", 1);
    }
    fs::path damaged = file();
    damaged += ".damaged";
    EXPECT_EQ(ReadBytes(damaged), damagedBytes);

    Prefs reopened(folder);
    EXPECT_EQ(reopened.count(), 1u);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(errors.size(), 1u);
}

// Offset 4096 leaves the SQLite header at the start intact, so the file still passes as a database
// and fails later as malformed; replacing the whole file loses the header too. The last argument
// makes test names from the case names.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest,
                         ::testing::Values(Damage{"Garbage", -1, "file is not a database"},
                                           Damage{"PagesOverwritten", 4096, "malformed"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, EachDamageIsKeptUnderANumberOfItsOwn) {
    const std::vector<std::string> expected = {"prefs-a", "prefs-b", "prefs-c"};
    for (const std::string& garbage : expected) {
        {
            Prefs prefs(folder);
        }
        WriteBytes(file(), garbage + std::string(4096, 'x'));
        Prefs prefs(folder);
        EXPECT_TRUE(prefs.persistent());
    }
    // Six openings give three errors, one per damaged file, so reopening a replacement logs
    // nothing.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("kept as " + file().filename().string() + ".damaged.3"),
              std::string::npos)
        << errors[2];
    // The first copy has no number, later ones count from 2, and none overwrites an earlier one.
    const std::vector<std::string> kept = {".damaged", ".damaged.2", ".damaged.3"};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        fs::path path = file();
        path += kept[i];
        EXPECT_EQ(ReadBytes(path), expected[i] + std::string(4096, 'x')) << path;
    }
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemory) {
    WriteBytes(folder / "notAFolder", "x");
    Prefs prefs(folder / "notAFolder");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("notAFolder"), std::string::npos);
    EXPECT_FALSE(prefs.persistent());
    prefs.SetInt("a", 1);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(folder / "notAFolder"), "x");
}

TEST_F(PrefsTest, RowsOfTheWrongShapeAreSkipped) {
    { Prefs prefs(folder); }
    // The store opened and closed above has created the prefs table that the INSERT statements
    // need.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // Kind 0 is read back as an int. The other rows each break one thing: 4294967296 is 2^32 and
    // doesn't fit 32 bits, 9 is no known kind, and 'five' is text where a number belongs.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('good', 0, 5);"
                           "INSERT INTO prefs VALUES ('tooBig', 0, 4294967296);"
                           "INSERT INTO prefs VALUES ('unknownKind', 9, 1);"
                           "INSERT INTO prefs VALUES ('textAsInt', 0, 'five');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Prefs prefs(folder);
    EXPECT_EQ(prefs.count(), 1u);
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_FALSE(prefs.HasKey("tooBig"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, InMemoryStoreTouchesNoDisk) {
    Prefs prefs = Prefs::InMemory();
    EXPECT_FALSE(prefs.persistent());
    EXPECT_TRUE(prefs.path().empty());
    prefs.SetString("a", "b");
    prefs.Save();
    Prefs moved = std::move(prefs);
    EXPECT_EQ(moved.GetString("a"), "b");
    moved.DeleteAll();
    EXPECT_FALSE(moved.HasKey("a"));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
