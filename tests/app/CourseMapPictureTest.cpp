#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CourseMapPicture.h"
#include "course/CourseDB.h"
#include "course/CourseMap.h"
#include "course/MapItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerSetter.h"
#include "tests/app/HeadlessPlay.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// A PNG read back, pixel by pixel.
class Picture {
public:
    explicit Picture(const std::string& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    // Red, green and blue of a pixel, 0 to 255.
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                                   y * cairo_image_surface_get_stride(surface_.get());
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(row + 4 * x);
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }
    bool Is(int x, int y, const engine::Color& c) const {
        const auto p = At(x, y);
        return std::abs(p[0] - static_cast<int>(std::lround(c.r * 255))) <= 2 &&
               std::abs(p[1] - static_cast<int>(std::lround(c.g * 255))) <= 2 &&
               std::abs(p[2] - static_cast<int>(std::lround(c.b * 255))) <= 2;
    }

private:
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
};

int PixelX(float mapX) {
    return static_cast<int>((mapX + CourseMap::kHalfWidth) * App::kCourseMapPixels);
}
int PixelY(float mapY) {
    return static_cast<int>((CourseMap::kHalfHeight - mapY) * App::kCourseMapPixels);
}

class CourseMapPicture : public golftest::GameProgram {
protected:
    std::shared_ptr<GameInfo> ForestGame() {
        auto game = PracticeOnForest();
        EXPECT_NE(game, nullptr);
        return game;
    }
    std::string path_ = (std::filesystem::temp_directory_path() / "golf-course-map.png").string();
    ~CourseMapPicture() override { std::filesystem::remove(path_); }
};

// The map of the generated first hole of Forest with the ball set on its fairway: the ball's
// marker, in the local seat's colour, lies on the tee-to-green line between the tee and the green.
TEST_F(CourseMapPicture, TheBallOnTheFairwayOfAForestHoleShowsBetweenTeeAndGreen) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(ForestGame()));
    // The view uncovers, the hand takes the club and the trigger sets the ball on the tee.
    ASSERT_TRUE(RunUntil([&] { return gm().controller->gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    PullTrigger(0.1);
    Step(20, kFrame);
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 player = gm().playerSetter->transform().position();
            return ball().IsStopped() && gm().controller->gameObject().activeInHierarchy() &&
                   club().gameObject().activeInHierarchy() &&
                   (player - ball().transform().position()).magnitude() < 2.0f;
        },
        static_cast<int>(10.0f / kFrame), kFrame));
    const Vector3 tee = ball().transform().position();
    const Vector3 cup = gm().hole->transform().position();
    // A straight drive down the fairway, and frames until the round has heard its stop.
    SwingAt(1.2, 113.0f, -1.3f);
    const int stopsBefore = stops();
    ASSERT_TRUE(
        RunUntil([&] { return stops() > stopsBefore; }, static_cast<int>(90.0f / kFrame), kFrame));
    ASSERT_EQ(ball().GetTurfZone(), TurfZone::Fairway);
    const Vector3 fairway = ball().transform().position();
    ASSERT_GT(fairway.z, tee.z + 100.0f);

    CourseMap& map = *gm().courseMap;
    MapItem& marker = *map.BallAt(0);
    ASSERT_TRUE(marker.gameObject().activeSelf());
    const Vector3 at = marker.transform().localPosition();
    const Vector3 teeOnMap = map.WorldToMap(tee);
    const Vector3 cupOnMap = map.WorldToMap(cup);
    EXPECT_NEAR(at.x, map.WorldToMap(fairway).x, 1e-3f);
    EXPECT_NEAR(at.y, map.WorldToMap(fairway).y, 1e-3f);

    ASSERT_TRUE(App::WriteCourseMapPng(map, path_));
    const Picture picture(path_);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.width(), 400);
    ASSERT_EQ(picture.height(), 800);
    // Walk the tee-to-green line: the ball's colour is met only around the ball's marker.
    const engine::Color colour = marker.GetColor();
    int first = -1;
    int last = -1;
    const int x0 = PixelX(teeOnMap.x) + 8;
    const int x1 = PixelX(cupOnMap.x) - 8;
    ASSERT_LT(x0, x1);
    for (int x = x0; x <= x1; ++x) {
        const float t = static_cast<float>(x - PixelX(teeOnMap.x)) /
                        static_cast<float>(PixelX(cupOnMap.x) - PixelX(teeOnMap.x));
        const int y = PixelY(teeOnMap.y + (cupOnMap.y - teeOnMap.y) * t);
        if (picture.Is(x, y, colour)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "no ball marker on the line";
    const int ballX = PixelX(at.x);
    EXPECT_LE(std::abs(first - ballX), 6);
    EXPECT_LE(std::abs(last - ballX), 6);
    // Around it the fairway's colour.
    EXPECT_FALSE(picture.Is(ballX - 20, PixelY(at.y), colour));
    EXPECT_FALSE(picture.Is(ballX + 20, PixelY(at.y), colour));
}

// `golf --course-map FILE` writes the map of the hole at the ball's stop and at the end.
TEST(CourseMapOption, AHeadlessRunWritesTheMapOfTheHoleWithTheBallOnIt) {
    apptest::HeadlessPlay play("course-map-option", R"({
  "courseId": "forest", "scene": "ForestClassic", "scoreType": 0, "gameMode": 0,
  "numHoles": 1,
  "holesInfo": [{"name": "Hole 1", "holeNum": 1, "par": 4, "handicap": 1}]
})",
                               apptest::OneSwingTimeline(113));
    const std::string path = (play.folder() / "map.png").string();
    EXPECT_EQ(play.Run(3700, {"--course-map", path}), 0);
    ASSERT_EQ(play.stops.size(), 1u);
    EXPECT_TRUE(play.errors.empty()) << play.errors.front();
    const Picture picture(path);
    ASSERT_TRUE(picture.ok());
    // The first seat's marker colour is somewhere on the picture, right of the tee's half.
    bool found = false;
    for (int y = 0; y < picture.height() && !found; ++y) {
        for (int x = picture.width() / 3; x < picture.width() && !found; ++x) {
            const auto p = picture.At(x, y);
            found = p[0] > 230 && p[1] < 50 && p[2] < 50;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
