/*
 * Writes files into the running server's data folder, then requests them over HTTP and compares
 * status and body. Two tests cover files that must be served and well-formed names with no file
 * behind them. The third plants real files that must stay out of reach and asks for them in many
 * spellings, so its 404s cannot come merely from empty folders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class StaticFilesTest : public ServerFixture {
protected:
    // Parent folders come first because an ofstream does not create them and would fail without a
    // word. The stream is a temporary, closed at the end of its statement, so the content is
    // written out before the next request.
    void Write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
};

TEST_F(StaticFilesTest, TranslationFileIsServedByLanguageCode) {
    const std::string lines = "12;Play;Jugar\n13;Settings;Ajustes\n";
    Write(dataDir / "translations" / "es.txt", lines);
    const Reply reply = Get("/translations/es.txt");
    EXPECT_EQ(reply.http, 200);
    EXPECT_EQ(reply.body, lines);
    EXPECT_EQ(Get("/translations/kr.txt").http, 404);
}

TEST_F(StaticFilesTest, AssetsAreServedFromTheirFolders) {
    // The explicit length 8 takes in the whole signature; the 100 zero bytes after it catch a body
    // that is cut at the first null.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0');
    Write(dataDir / "assets" / "rewards" / "56_1.png", png);
    Write(dataDir / "assets" / "prizes" / "12.jpg", "jpeg");
    const Reply reward = Get("/assets/rewards/56_1.png");
    EXPECT_EQ(reward.http, 200);
    EXPECT_EQ(reward.body, png);
    EXPECT_EQ(Get("/assets/prizes/12.jpg").body, "jpeg");
    EXPECT_EQ(Get("/assets/prizes/13.jpg").http, 404);
}

TEST_F(StaticFilesTest, PathsOutsideTheirFolderAreNeverServed) {
    Write(dataDir / "secret.txt", "secret");
    Write(dataDir / "assets" / ".hidden", "hidden");
    Write(dataDir / "translations" / "es.json", "{}");
    std::filesystem::create_symlink(dataDir / "secret.txt", dataDir / "assets" / "link.txt");
    std::filesystem::create_directories(dataDir / "translations" / "sub");
    Write(dataDir / "translations" / "sub" / "es.txt", "nested");
    // Once decoded, %2e is a dot, %2f a slash and %5c a backslash, so a check made only on the raw
    // target would miss those spellings.
    for (const char* target : {
             "/translations/../secret.txt",
             "/translations/%2e%2e/secret.txt",
             "/translations/..%2fsecret.txt",
             "/translations/sub/es.txt",
             "/translations/es.json",
             "/translations/",
             "/assets/../secret.txt",
             "/assets/%2e%2e%2fsecret.txt",
             "/assets/rewards/../../secret.txt",
             "/assets/..%5csecret.txt",
             "/assets/.hidden",
             "/assets//etc/passwd",
             "/assets/%2fetc%2fpasswd",
             "/assets/link.txt",
             "/assets/",
             "/assets/rewards",
             "/golf-server.sqlite",
         }) {
        SCOPED_TRACE(target);
        const Reply reply = Get(target);
        EXPECT_EQ(reply.http, 404);
        EXPECT_EQ(reply.body.find("secret"), std::string::npos);
        // A SQLite file begins with this word in this case, so a reply echoing the lower-case file
        // name would not trip the check.
        EXPECT_EQ(reply.body.find("SQLite"), std::string::npos);
    }
}

}  // namespace
}  // namespace servertest
