#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/DistanceFormat.h"
#include "core/UnitSystem.h"
#include "course/CourseMap.h"
#include "course/CourseMapConfig.h"
#include "course/CourseMapLine.h"
#include "course/CourseMapScaler.h"
#include "course/MapItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/CourseMapPanel.h"
#include "shot/BallMeasures.h"
#include "shot/BallState.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector2;
using engine::Vector3;

// The play panel's map as the game scene builds it, without a game around it.
class CourseMapParts : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        map_ = &Scenes::BuildCourseMap(Create("PlayPanel"), 4, nullptr);
    }
    CourseMap& map() { return *map_; }
    CourseMapScaler& scaler() { return *map_->scaler; }
    CourseMapLine& line() { return *map_->mapLine->GetComponent<CourseMapLine>(); }

    // A distance in metres as the line shows it: whole display units.
    static std::string Shown(float metres) {
        return UnitSystem::FormatDistance(std::trunc(UnitSystem::FromSystemDistanceUnits(metres)),
                                          DistanceFormat::_0u);
    }

    CourseMap* map_ = nullptr;
};

TEST_F(CourseMapParts, AWorldPointMapsWithZRightAndXDown) {
    struct Case {
        float scale;
        Vector3 offset;
        Vector3 world;
        Vector2 expected;
    } cases[] = {
        {1.0f, {}, {0.0f, 5.0f, 0.0f}, {0.0f, 0.0f}},
        {1.0f, {}, {0.0f, 0.0f, 150.0f}, {150.0f, 0.0f}},
        {2.0f, {5.0f, 7.0f, 9.0f}, {10.0f, 3.0f, 20.0f}, {45.0f, -13.0f}},
        {0.5f, {-95.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 100.0f}, {-45.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        map().scale = c.scale;
        map().offset = c.offset;
        const Vector3 p = map().WorldToMap(c.world);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    map().scale = 2.0f;
    EXPECT_FLOAT_EQ(map().GetDistance(Vector3::zero(), Vector3(3.0f, 0.0f, 4.0f)), 2.5f);
    map().scale = 0.0f;
    EXPECT_FLOAT_EQ(map().GetDistance(Vector3::zero(), Vector3(3.0f, 0.0f, 4.0f)), 0.0f);
}

TEST_F(CourseMapParts, TheConfigurationGivesScaleOffsetPictureAndLargestZoom) {
    auto& config = Create("Config").AddComponent<CourseMapConfig>();
    EXPECT_FLOAT_EQ(config.maxZoom, 3.5f);
    config.scale = 0.25f;
    config.offset = Vector3(3.0f, 4.0f, 0.0f);
    config.maxZoom = 2.5f;
    map().SetConfig(config);
    EXPECT_FLOAT_EQ(map().scale, 0.25f);
    EXPECT_FLOAT_EQ(map().offset.y, 4.0f);
    EXPECT_FLOAT_EQ(scaler().maxScale, 2.5f);
}

TEST_F(CourseMapParts, ABallMarkerGrowsWithItsHeightAndThrowsItsShadowLeft) {
    struct Case {
        float maxHeight;
        float height;
        float size;
        float shadowX;
    } cases[] = {
        {40.0f, 0.0f, 1.0f, 0.0f},
        {40.0f, 20.0f, 1.5f, -5.0f},
        {40.0f, 40.0f, 2.0f, -10.0f},
        {40.0f, 60.0f, 2.0f, -10.0f},
        {40.0f, -5.0f, 1.0f, 0.0f},
        // No height range: the marker keeps its size instead of dividing by zero.
        {0.0f, 10.0f, 1.0f, 0.0f},
    };
    MapItem& marker = *map().BallAt(0);
    for (const Case& c : cases) {
        marker.maxHeight = c.maxHeight;
        marker.SetHeight(c.height);
        EXPECT_FLOAT_EQ(marker.scalingObject->localScale().x, c.size) << c.height;
        EXPECT_FLOAT_EQ(marker.scalingObject->localScale().z, c.size) << c.height;
        EXPECT_FLOAT_EQ(marker.shadowObject->localPosition().x, c.shadowX) << c.height;
    }
    // Turn indices the panel has no marker for are no marker at all.
    EXPECT_EQ(map().BallAt(4), nullptr);
    EXPECT_EQ(map().BallAt(-1), nullptr);
}

TEST_F(CourseMapParts, TheFittedZoomOfAMarkerKeepsItInsideTheFrameWithItsMargins) {
    scaler().maxScale = 4.0f;
    map().holeSprite->transform().SetLocalPosition(Vector3::zero());
    struct Case {
        Vector2 p;
        float zoom;
    } cases[] = {
        {{0.0f, 0.0f}, 4.0f},                // at the hole: as far in as allowed
        {{100.0f, 0.0f}, 1.0f},              // at the frame's edge
        {{500.0f, 0.0f}, 1.0f},              // beyond it, clamped
        {{40.0f, 0.0f}, 100.0f / 45.0f},     // margin 5 in x
        {{0.0f, -150.0f}, 200.0f / 165.0f},  // margin 15 in y
        {{20.0f, 60.0f}, 200.0f / 75.0f},    // the tighter of the two
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(scaler().GetScale(c.p), c.zoom, 1e-4f) << c.p.x << ", " << c.p.y;
        EXPECT_NEAR(scaler().GetScale(Vector3(c.p.x, c.p.y, 7.0f)), c.zoom, 1e-4f);
    }
    // Measured from the hole, not from the map's centre.
    map().holeSprite->transform().SetLocalPosition(Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_NEAR(scaler().GetScale(Vector2(50.0f, 0.0f)), 4.0f, 1e-4f);
}

TEST_F(CourseMapParts, ApplyScaleZoomsInOnlyWhenForcedAndKeepsTheMarkersSize) {
    scaler().maxScale = 4.0f;
    scaler().Initialize();
    EXPECT_FLOAT_EQ(scaler().GetCurrentScale(), 1.0f);
    scaler().ApplyScale(2.0f, false);
    EXPECT_FLOAT_EQ(scaler().GetCurrentScale(), 1.0f);
    scaler().ApplyScale(2.0f, true);
    EXPECT_FLOAT_EQ(scaler().GetCurrentScale(), 2.0f);
    EXPECT_FLOAT_EQ(scaler().transform().localScale().z, 1.0f);
    for (engine::SceneObject* marker :
         {map().holeSprite.get(), map().playerSprite.get(), &map().BallAt(3)->gameObject()}) {
        EXPECT_FLOAT_EQ(marker->transform().localScale().x, 0.5f) << marker->name();
        EXPECT_FLOAT_EQ(marker->transform().localScale().z, 1.0f) << marker->name();
    }
    // Zooming out needs no force.
    scaler().ApplyScale(1.5f, false);
    EXPECT_FLOAT_EQ(scaler().GetCurrentScale(), 1.5f);
    // A zoom of nothing is refused rather than dividing by it.
    scaler().ApplyScale(0.0f, true);
    EXPECT_FLOAT_EQ(scaler().GetCurrentScale(), 1.5f);
}

TEST_F(CourseMapParts, ThePanKeepsAMarkerNearTheEdgeInsideTheFrame) {
    scaler().Initialize();
    // A marker 98 units right of the map's centre sits 3 past the frame's 5-unit margin.
    scaler().transform().SetLocalPosition(Vector3::zero());
    map().transform().SetLocalPosition(Vector3::zero());
    scaler().SetOffsetForObject(Vector3(98.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(scaler().transform().localPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(scaler().transform().localPosition().y, 0.0f);
    scaler().transform().SetLocalPosition(Vector3::zero());
    scaler().SetOffsetForObject(Vector3(0.0f, -195.0f, 0.0f));
    EXPECT_FLOAT_EQ(scaler().transform().localPosition().y, 10.0f);
}

TEST_F(CourseMapParts, TheMeasuringLineReadsTheMapLengthInDisplayUnitsDividedByTheZoom) {
    map().scale = 0.5f;
    line().ShowLine(true);
    EXPECT_TRUE(line().line->gameObject().activeSelf());
    // With no ball shown the line starts at the player's marker.
    map().playerSprite->transform().SetLocalPosition(Vector3::zero());
    scaler().ApplyScale(1.0f, true);
    const Vector3 origin =
        line().transform().InverseTransformPoint(map().transform().TransformPoint(Vector3::zero()));
    line().Draw(origin + Vector3(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(line().txtDistance->text(), Shown(100.0f));
    const auto* rect = line().line->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->rect().width, 50.0f, 1e-3f);
    EXPECT_NEAR(line().line->transform().localPosition().x, origin.x, 1e-3f);
    // The end lies below the start: the line turns clockwise.
    EXPECT_NEAR(line().line->transform().localEulerAngles().z, 360.0f - 53.1301f, 1e-2f);
    EXPECT_NEAR(line().point->transform().localPosition().y, origin.y - 40.0f, 1e-3f);

    // At zoom 2 the same length on the line's space reads half the distance.
    scaler().ApplyScale(2.0f, true);
    line().Draw(line().transform().InverseTransformPoint(
                    map().transform().TransformPoint(map().GetPositionForLocalBall())) +
                Vector3(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(line().txtDistance->text(), Shown(50.0f));

    line().ShowLine(false);
    EXPECT_FALSE(line().point->gameObject().activeSelf());
    EXPECT_FALSE(line().txtDistance->gameObject().activeSelf());
}

// The map in a game: markers follow the game's ball, hidden outside the map's window.
class CourseMapInGame : public golftest::GameFixture {
protected:
    // The game's map at scale 1 around the world origin, on a current hole, with the ball in play.
    CourseMap& MapOnAHole() {
        CourseMap& map = *gm().courseMap;
        gm().hole = &Create("CurrentHole");
        map.scale = 1.0f;
        map.offset = Vector3::zero();
        ball().gameObject().SetActive(true);
        return map;
    }
};

TEST_F(CourseMapInGame, TheBallsMarkerFollowsTheBallAndHidesOutsideTheWindow) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    CourseMap& map = MapOnAHole();
    MapItem& marker = *map.BallAt(0);

    ball().transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    map.UpdateMap();
    ASSERT_TRUE(marker.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(marker.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(marker.transform().localPosition().y, 0.0f);

    ball().transform().SetPosition(Vector3(-30.0f, 2.0f, 60.0f));
    map.UpdateMap();
    EXPECT_FLOAT_EQ(marker.transform().localPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(marker.transform().localPosition().y, 30.0f);
    // The ball at rest draws its marker at its rest size.
    EXPECT_FLOAT_EQ(marker.scalingObject->localScale().x, 1.0f);

    ball().transform().SetPosition(Vector3(0.0f, 0.0f, 150.0f));
    map.UpdateMap();
    EXPECT_FALSE(marker.gameObject().activeSelf());
    ball().transform().SetPosition(Vector3(-201.0f, 0.0f, 0.0f));
    map.UpdateMap();
    EXPECT_FALSE(marker.gameObject().activeSelf());

    // No marker for the seats beyond the game's players.
    EXPECT_FALSE(map.BallAt(1)->gameObject().activeSelf());
    // Without a current hole the markers keep their places.
    ball().transform().SetPosition(Vector3::zero());
    gm().hole = nullptr;
    map.UpdateMap();
    EXPECT_FALSE(marker.gameObject().activeSelf());
}

// In flight, the current player's marker grows with the ball's height above where it was struck,
// as the shot's measures give it; at rest it is drawn at its rest size.
TEST_F(CourseMapInGame, TheFlyingBallsMarkerTakesItsHeightFromTheShotsMeasures) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    CourseMap& map = MapOnAHole();
    MapItem& marker = *map.BallAt(0);
    // The fixture's ball is bare: it gets the measures the game's ball assembly gives it.
    auto* measures = &ball().gameObject().AddComponent<BallMeasures>();
    measures->ballState = &ball();
    ball().data.hitPosition = Vector3(0.0f, 1.0f, 0.0f);
    ball().data.state = BallState::State::Hit;
    ball().transform().SetPosition(Vector3(0.0f, 13.0f, 20.0f));
    map.UpdateMap();
    const float flying = marker.scalingObject->localScale().x;
    EXPECT_GT(flying, 1.0f);
    marker.SetHeight(measures->GetBallHeight(true));
    EXPECT_FLOAT_EQ(marker.scalingObject->localScale().x, flying);
    ball().data.state = BallState::State::Stop;
    map.UpdateMap();
    EXPECT_FLOAT_EQ(marker.scalingObject->localScale().x, 1.0f);
}

TEST_F(CourseMapInGame, AGameStartLabelsEachPlayersBallAndColoursThePlayerLikeHisBall) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    CourseMap& map = *gm().courseMap;
    map.Initialize();
    EXPECT_EQ(map.ballNicks[0]->text(), turns().GetPlayerNickByTurn(0) + "'s ball");
    EXPECT_EQ(map.ballNicks[1]->text(), "");
    for (const auto& ball : map.balls) {
        EXPECT_FALSE(ball->gameObject().activeSelf());
    }
    const engine::Color colour = map.BallAt(0)->GetColor();
    EXPECT_EQ(map.playerSprite->GetComponent<engine::Image>()->color(), colour);
    EXPECT_FLOAT_EQ(map.scaler->GetCurrentScale(), 1.0f);
}

TEST_F(CourseMapInGame, ASecondZoomDuringASmoothZoomReplacesItsTarget) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    CourseMapScaler& scaler = *gm().courseMap->scaler;
    scaler.Zoom();
    EXPECT_TRUE(scaler.scaling);
    scaler.targetScale = 3.0f;
    scaler.Zoom();
    EXPECT_TRUE(scaler.scaling);
    EXPECT_FLOAT_EQ(scaler.targetScale, scaler.GetScale());
    gm().mainMenu = true;
    scaler.targetScale = 3.0f;
    scaler.Zoom();
    EXPECT_FLOAT_EQ(scaler.targetScale, 3.0f);
}

}  // namespace
