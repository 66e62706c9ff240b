/*
 * Runs the Files functions against real files in a temporary folder that the fixture makes for
 * each test and removes afterwards. The byte helpers fill and read files without going through
 * Files, so its results are compared with what is really on disk. Failures are provoked by real
 * obstacles: a size limit, a folder in the way, a read-only folder or a missing parent. The tests
 * then check that the call reports failure, that earlier content survives and, in several cases,
 * that the error names the path and no extra entry stays behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, just
// like an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before a test goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have removed write permission, without which the entries can't be deleted, so
        // it is given back first. The error_code overloads keep teardown from throwing.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    // Everything in the folder, to catch temporary files left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order; sorting allows comparison with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

struct LinesCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name instead of the
// raw contents.
void PrintTo(const LinesCase& lines, std::ostream* out) {
    *out << lines.name;
}

class FilesLinesTest : public FilesTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(FilesLinesTest, EveryLineEndEndsALine) {
    fs::path path = folder / "lines.txt";
    WriteBytes(path, GetParam().bytes);
    std::string error;
    auto lines = Files::ReadAllLines(path, &error);
    ASSERT_TRUE(lines) << error;
    EXPECT_EQ(*lines, GetParam().lines);
}

// CR directly followed by LF is one line end, while LF followed by CR is two. In "a\n\n\r\n\rb"
// the ends are LF, LF, CRLF and CR, which leaves three blank lines between a and b. A line end at
// the very end starts no further line, so "\r\n" gives one blank line and an empty file gives
// none.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, FilesLinesTest,
    ::testing::Values(LinesCase{"Lf", "a\nb\n", {"a", "b"}},
                      LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"Cr", "a\rb\r", {"a", "b"}},
                      LinesCase{"Mixed", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
                      LinesCase{"NoFinalLineEnd", "a\nlast", {"a", "last"}},
                      LinesCase{"EmptyFile", "", {}}, LinesCase{"OnlyALineEnd", "\r\n", {""}},
                      LinesCase{"BlankLines", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
                      LinesCase{"LfThenCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      LinesCase{"SpacesKept", " a \t\n", {" a \t"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FilesTest, WriteThenReadGivesTheSameBytesWithoutBom) {
    fs::path path = folder / "text.txt";
    // The length is passed because the text contains a NUL, where the plain constructor would
    // stop. It counts bytes: the accented letter takes two of the 16.
    const std::string text = std::string("h\xC3\xA9llo\r\nnul\0byte", 16);
    std::string error;
    ASSERT_TRUE(Files::WriteAllText(path, text, &error)) << error;
    EXPECT_EQ(ReadBytes(path), text);
    auto read = Files::ReadAllText(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, text);

    // Each new text is shorter than the last, so any tail of the old content would show.
    ASSERT_TRUE(Files::WriteAllText(path, "replaced", &error)) << error;
    EXPECT_EQ(ReadBytes(path), "replaced");
    ASSERT_TRUE(Files::WriteAllText(path, "", &error)) << error;
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"text.txt"});
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissions) {
    fs::path path = folder / "private.txt";
    WriteBytes(path, "old");
    // Usually narrower than the mode of a newly created file, so a replacement that doesn't carry
    // the mode over is noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Files::WriteAllText(path, "new"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Files larger than the process's size limit fail to write: the temporary file's write fails.
TEST_F(FilesTest, FailedTemporaryWriteLeavesTheOldFile) {
    fs::path path = folder / "save.txt";
    WriteBytes(path, "old content");

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered, since a lowered hard limit can't be raised again without
    // privileges. The 4096 bytes below go far beyond 8.
    small.rlim_cur = 8;
    // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    bool written = Files::WriteAllText(path, std::string(4096, 'n'), &error);
    // The limit holds for the whole process, so it is lifted before any expectation can write
    // output to a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, FolderInTheWayIsLeftAlone) {
    fs::path path = folder / "save.txt";
    fs::create_directory(path);
    // Content inside the folder shows whether the folder was removed or replaced.
    WriteBytes(path / "inside.txt", "kept");

    std::string error;
    EXPECT_FALSE(Files::WriteAllText(path, "new", &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path / "inside.txt"), "kept");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, ReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    fs::path path = folder / "save.txt";
    WriteBytes(path, "old content");
    // This stops entries from being created or renamed in the folder, while save.txt itself stays
    // writable.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    std::string error;
    EXPECT_FALSE(Files::WriteAllText(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(path), "old content");
}

TEST_F(FilesTest, ErrorsNameThePathAndThrowNothing) {
    fs::path missing = folder / "missing" / "file.txt";
    std::string error;
    EXPECT_FALSE(Files::ReadAllText(missing, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    // The error argument can be left out; the result alone then tells of the failure.
    EXPECT_FALSE(Files::ReadAllLines(missing));
    EXPECT_FALSE(Files::ReadAllText(folder));
    EXPECT_FALSE(Files::WriteAllText(missing, "x", &error));
    EXPECT_FALSE(Files::AppendAllText(missing, "x"));
    EXPECT_FALSE(Files::ListFiles(missing, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(FilesTest, AppendAddsToTheEnd) {
    fs::path path = folder / "log.txt";
    ASSERT_TRUE(Files::AppendAllText(path, "one\n"));
    ASSERT_TRUE(Files::AppendAllText(path, "two\n"));
    EXPECT_EQ(ReadBytes(path), "one\ntwo\n");
}

TEST_F(FilesTest, DeleteFilesButNotFolders) {
    fs::path path = folder / "file.txt";
    WriteBytes(path, "x");
    EXPECT_TRUE(Files::FileExists(path));
    EXPECT_FALSE(Files::FolderExists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::FileExists(path));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(Files::Delete(path));

    std::string error;
    EXPECT_FALSE(Files::Delete(folder, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Files::FolderExists(folder));
    EXPECT_FALSE(Files::FileExists(folder));
}

TEST_F(FilesTest, CreateFolderMakesParentsAndRefusesAFileInTheWay) {
    fs::path nested = folder / "a" / "b" / "c";
    EXPECT_TRUE(Files::CreateFolder(nested));
    EXPECT_TRUE(Files::FolderExists(nested));
    // A folder that already exists counts as success too.
    EXPECT_TRUE(Files::CreateFolder(nested));

    WriteBytes(folder / "file", "x");
    std::string error;
    EXPECT_FALSE(Files::CreateFolder(folder / "file", &error));
    EXPECT_FALSE(error.empty());
    // Here the regular file stands where a parent folder would be needed.
    EXPECT_FALSE(Files::CreateFolder(folder / "file" / "below"));
}

TEST_F(FilesTest, ListFilesGivesRegularFilesSortedByName) {
    WriteBytes(folder / "b.txt", "");
    WriteBytes(folder / "a.txt", "");
    WriteBytes(folder / "c.json", "");
    // Neither the subfolder nor the file inside it may appear in the list.
    fs::create_directory(folder / "sub");
    WriteBytes(folder / "sub" / "deeper.txt", "");

    auto files = Files::ListFiles(folder);
    ASSERT_TRUE(files);
    EXPECT_EQ(*files,
              (std::vector<fs::path>{folder / "a.txt", folder / "b.txt", folder / "c.json"}));
}

}  // namespace
