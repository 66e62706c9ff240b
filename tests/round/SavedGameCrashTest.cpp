/*
 * Kills a child process after successive write steps of a change to the saved-game slots and
 * checks what is left on disk. For each step the parent fills a new folder with the starting
 * slots, forks, and lets the child apply the change in a world of its own over that folder. The
 * parent then reads the slots back through a new Prefs object. Before the last step they must
 * equal the old state, after it the new one, and the step number rises until a child finishes
 * alive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "round/GameSaverGeneric.h"
#include "round/GameSaverUtil.h"
#include "round/SavedGameGC.h"
#include "round/SavedGameGeneric.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

using Store = std::map<std::string, std::string>;

// A course game saved on hole `hole` of five.
std::string Saved(int hole) {
    SavedGameGC sg;
    sg.gameInfo.scoreType = ScoreType::Classic;
    sg.gameInfo.numHoles = 5;
    sg.gameInfo.holesInfo.resize(5);
    // Counts from zero: for hole 3, entries 0 to 2 get four strokes, three holes are done and the
    // fourth is being played.
    sg.currentHole = hole;
    sg.score.Reset(5);
    for (int h = 0; h < hole; ++h) {
        sg.score.strokesPerHole[static_cast<std::size_t>(h)] = 4;
    }
    sg.score.holesDone = hole;
    SavedGameGeneric envelope;
    envelope.scoreType = ScoreType::Classic;
    // The record goes into the envelope as text, so it is JSON inside a JSON string and is parsed
    // separately.
    envelope.savedGame = engine::ToJsonText(sg);
    return engine::ToJsonText(envelope);
}

// Read looks at these keys alone; a case that touches another slot needs its key added here, or
// the comparison won't see it.
const char* const kKeys[] = {"SavedGameAuto", "SavedGameClassic", "DamagedSavedGameClassic"};

void Write(const std::filesystem::path& folder, const Store& store) {
    engine::Prefs prefs(folder);
    for (const auto& [key, text] : store) {
        prefs.SetString(key, text);
    }
}

Store Read(const std::filesystem::path& folder) {
    engine::Prefs prefs(folder);
    Store store;
    for (const char* key : kKeys) {
        // A missing key is left out, not stored as empty text, so comparing two stores also
        // compares which slots exist.
        if (prefs.HasKey(key)) {
            store[key] = prefs.GetString(key);
        }
    }
    return store;
}

// Runs `change` in a child process over `folder`, which ends itself with SIGKILL right after
// write step `step` of the change. True when the child was killed, false when it got through.
bool RunKilledAfter(const std::filesystem::path& folder, int step,
                    const std::function<void()>& change) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // An exception must not leave the child, or it would carry on as a second test runner.
        // Both ways out use _exit, which skips the exit handlers and buffered output inherited
        // from the parent.
        try {
            engine::WorldOptions options;
            options.dataFolder = folder;
            engine::World world(options);
            engine::World::Scope scope(world);
            GameSaverUtil::SetWriteStepHook([step](int done) {
                // SIGKILL can't be caught, so no destructor or late flush gets a chance to tidy up
                // the files.
                if (done == step) {
                    ::kill(::getpid(), SIGKILL);
                }
            });
            change();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    // Waits for the child's end, so the folder is not read while it is still being written.
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
        // A child that died of another signal, such as a crash, also counts as killed but fails
        // the test here.
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return false;
}

class SavedGameCrashTest : public testing_support::WorldTest {};

// Whatever write step the program dies after, the slots are as they were before the change or
// as it leaves them, and a saved game found there loads.
TEST_F(SavedGameCrashTest, AChangeOfTheSlotsKilledAfterAnyStepLeavesTheOldOrTheNewSlots) {
    const std::string older = Saved(2);
    const std::string old = Saved(3);
    const std::string fresh = Saved(4);
    struct Case {
        const char* what;
        Store before;
        std::function<void()> change;
        Store after;
        bool sound = true;  // the saved games in the slots load
    };
    const std::vector<Case> cases = {
        {"the automatic save over an older save of the mode",
         {{"SavedGameAuto", old}, {"SavedGameClassic", older}},
         [&] { GameSaverUtil::WriteAutoSave("Classic", fresh); },
         {{"SavedGameAuto", fresh}}},
        {"save and exit",
         {{"SavedGameAuto", fresh}},
         [] { GameSaverUtil::Rename("Auto", "Classic"); },
         {{"SavedGameClassic", fresh}}},
        {"the end of the round",
         {{"SavedGameAuto", fresh}, {"SavedGameClassic", old}},
         [] {
             // Both slots go in one call, since a kill must not leave one of them without the
             // other.
             GameSaverUtil::DeleteSlots({"Auto", "Classic"});
         },
         {}},
        {"a damaged save set aside",
         {{"SavedGameClassic", "{\"scoreType\""}},
         [] { GameSaverUtil::SetAside("Classic"); },
         {{"DamagedSavedGameClassic", "{\"scoreType\""}},
         false},
    };
    int folders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What each kill left, step by step, until the change gets through unkilled.
        std::vector<Store> leftAfter;
        // Failures name the saves rather than print them.
        auto named = [&](Store store) {
            for (auto& [key, text] : store) {
                text = text == older   ? "older"
                       : text == old   ? "old"
                       : text == fresh ? "fresh"
                                       : text;
            }
            return store;
        };
        // A change of two steps is killed at 1 and 2 and gets through at 3, which ends the loop.
        for (int step = 1; step <= 10; ++step) {
            const std::filesystem::path folder =
                world().dataFolder() / ("crash" + std::to_string(++folders));
            Write(folder, c.before);
            const bool killed = RunKilledAfter(folder, step, c.change);
            const Store left = Read(folder);
            if (!killed) {
                EXPECT_EQ(named(left), named(c.after)) << "the change whole";
                break;
            }
            leftAfter.push_back(left);
            for (const char* slot : {"SavedGameAuto", "SavedGameClassic"}) {
                if (c.sound && left.count(slot) > 0) {
                    EXPECT_NE(GameSaverGeneric().GetSavedGameFromString(left.at(slot)), nullptr)
                        << slot << " after step " << step;
                }
            }
        }
        // Also guards the call of back() below, which needs an entry.
        ASSERT_GE(leftAfter.size(), 2u) << "at least one write and the commit";
        // Only the commit, the last step, makes the change.
        for (std::size_t step = 0; step + 1 < leftAfter.size(); ++step) {
            EXPECT_EQ(named(leftAfter[step]), named(c.before)) << "killed after step " << step + 1;
        }
        EXPECT_EQ(named(leftAfter.back()), named(c.after)) << "killed after the commit";
    }
}

}  // namespace
