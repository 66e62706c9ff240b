/*
 * Drives the lesson download against an embedded HTTP server: the class list is requested, a
 * lesson is chosen by name, and the end of its preparation is read from the log. The fixture
 * starts the server first, because its base URL goes into the services' configuration, and adds
 * the download manager after that. The server tests advance by running frames until a callback or
 * a log line appears. The last test calls the static argument splitter and uses neither server nor
 * world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "lessons/ClassDownloadManager.h"
#include "lessons/DownloadFromServer.h"
#include "lessons/LearningDB.h"
#include "server/GolfServer.h"
#include "tests/support/WorldTest.h"

namespace e2e {

// The lesson download against the stand-in services, over real HTTP. There is no game manager
// here: a lesson that would start logs that it has none to start with.
class LessonsAgainstServer : public testing_support::WorldTest {
protected:
    LessonsAgainstServer() {
        const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
        server_ = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), proving);
        engine::SceneObject& managers = Create("Managers");
        auto& services = managers.AddComponent<Tarsel::Services>();
        Tarsel::GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.provingText = proving;
        services.Configure(config);
        lessons_ = &managers.AddComponent<Tarsel::ClassDownloadManager>();
    }
    ~LessonsAgainstServer() override { server_->Stop(); }

    static std::string Started(const std::string& lesson) {
        return "No GolfManager to start the lesson " + lesson;
    }
    // Gives false when the line has not appeared within the limit. A line already in the log
    // satisfies it at once.
    bool WaitFor(const std::string& line) {
        return RunUntil([&] { return log().ContainsExactly(line); }, 1500);
    }
    std::filesystem::path ServerFolder() { return world().dataFolder() / "server"; }

    std::unique_ptr<golfserver::GolfServer> server_;
    Tarsel::ClassDownloadManager* lessons_ = nullptr;
};

TEST_F(LessonsAgainstServer, TheShippedLessonIsListedAndItsResourcesArriveDecodedOnce) {
    std::optional<Tarsel::ClassList> list;
    Tarsel::LearningDB::GetAllClasses([&](const Tarsel::Response& r, const Tarsel::ClassList& l) {
        // A failed ASSERT leaves only this callback, so list stays empty and the wait below fails
        // the test.
        ASSERT_TRUE(r.IsOk()) << r.details;
        list = l;
    });
    ASSERT_TRUE(RunUntil([&] { return list.has_value(); }, 1500));
    ASSERT_EQ(list->rows.size(), 1u);
    EXPECT_EQ(list->rows[0].classname, "FirstSwing");

    // Chosen before the resource list has arrived: the lesson starts when it has.
    lessons_->GetClassFromDB("FirstSwing");
    ASSERT_TRUE(WaitFor(Started("FirstSwing")));
    const auto& downloaded = lessons_->downloads()->Downloaded();
    ASSERT_EQ(downloaded.size(), 2u);
    // get_if gives null when the entry holds another kind of resource, so the pointer is checked
    // before the clip it points to.
    const auto* voice =
        std::get_if<std::shared_ptr<engine::AudioClip>>(&downloaded.at("welcome_voice"));
    ASSERT_TRUE(voice != nullptr && *voice != nullptr);
    EXPECT_NEAR((*voice)->length(), 0.25f, 1e-3f);
    const auto* tip = std::get_if<std::shared_ptr<engine::Texture>>(&downloaded.at("tip_image"));
    ASSERT_TRUE(tip != nullptr && *tip != nullptr);

    // A second time nothing is downloaded again: the files may be gone from the server.
    std::filesystem::remove_all(ServerFolder() / "assets" / "lessons");
    // The first start left the same line in the log; without clearing it the next wait would
    // succeed at once.
    log().Clear();
    lessons_->GetClassFromDB("FirstSwing");
    ASSERT_TRUE(WaitFor(Started("FirstSwing")));
    // The start line is itself logged as an error. The exact comparison shows that no failed
    // download added another one.
    EXPECT_EQ(log().errors(), std::vector<std::string>{Started("FirstSwing")});
}

TEST_F(LessonsAgainstServer, AnUnknownLessonOrASecondChoiceMeanwhileStartsNothing) {
    lessons_->GetClassFromDB("../../etc/passwd");
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Lesson request failed:"); }, 1500));
    // The failed request before this does not block the manager: the next choice is still
    // accepted.
    lessons_->GetClassFromDB("FirstSwing");
    // No frame runs between the two calls, so the first choice is still being prepared when this
    // one arrives.
    lessons_->GetClassFromDB("FirstSwing");
    ASSERT_TRUE(WaitFor(Started("FirstSwing")));
    // Gives a second start the time to show up before the lines are counted.
    Step(20);
    EXPECT_EQ(log().Count(Started("FirstSwing")), 1);
    EXPECT_TRUE(log().ContainsExactly("A lesson is already being prepared; FirstSwing is ignored"));
}

TEST(LessonArguments, EveryParenthesisedListSplitAtCommasWithoutTrimming) {
    // The result is one flat list in order of first appearance. The space before leftScreen is
    // kept, camera1 from the last list is not repeated, and a single empty string stands although
    // both () and the double comma occur.
    EXPECT_EQ(Tarsel::ClassDownloadManager::GetListOfArguments(
                  "camera_select_impl(camera1, leftScreen)#(3)#()#f(camera1,,x)"),
              (std::vector<std::string>{"camera1", " leftScreen", "3", "", "x"}));
}

}  // namespace e2e
