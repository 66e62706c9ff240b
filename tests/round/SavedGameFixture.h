#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "kits/CourseKit.h"
#include "round/GameEvents.h"
#include "round/GameSaver.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace golftest {

// Puts the played ball to rest where a stroke would have left it: `leaves` metres short of the
// hole (short of the range's far end where there is none) on a patch of first cut, or in the
// cup. Its stop is reported a second later.
inline void RestBall(CourseKit& kit, Tarsel::GolfManager& gm, Tarsel::BallState& ball, float leaves,
                     bool holed) {
    const engine::Vector3 target =
        gm.hole ? gm.hole->transform().position() : engine::Vector3(0.0f, 0.0f, 150.0f);
    const engine::Vector3 rest = target - engine::Vector3(0.0f, 0.0f, leaves + 0.055f);
    CourseKit::SetMasks(ball);
    kit.Ground("rough1", rest, 2.0f);
    if (holed) {
        CourseKit::CupCollider(rest, -1);
    }
    LayBallAt(ball, rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
    ball.SetStateStop(false);
}

// Games played through the round's entry points and saved to the preference store's slots.
class SavedGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Watch();
    }
    // The program ends and starts again over the same data folder.
    void Restart() {
        stops_.Reset();
        menuStarts_.Reset();
        RestartOnSameDataFolder();
        Watch();
    }

    // The player in turn plays a stroke (the local player from the ball setter, anyone else
    // through the round's entry point); the ball rests as RestBall puts it.
    void Stroke(bool local, float leaves, bool holed = false) {
        if (local && ball().IsWait()) {
            golftest::SetTheBallAtServeZone(*this);
            ASSERT_TRUE(ball().IsPlaced());
        } else if (local) {
            ASSERT_TRUE(gm().OnMainAction(false));
        } else {
            gm().OnPlaceBall();
        }
        gm().OnClubHit();
        RestBall(kit_, gm(), ball(), leaves, holed);
        const int before = stopCount_;
        ASSERT_TRUE(RunUntil([&] { return stopCount_ > before; }, 100));
    }
    // The patch of first cut under a ball that rests at `ball`, at the height a resting ball
    // keeps over its lie: a restart leaves the ground of the first run's world behind.
    void GroundUnder(const engine::Vector3& ball) {
        kit_.Ground("rough1", ball - engine::Vector3(0.0f, 0.0215f, 0.0f), 2.0f);
    }
    // The player points at the panel and asks for the next hole.
    bool NextHole() {
        PointAtPanel();
        const int before = nextTurns();
        gm().GoNextTarget();
        return RunUntil([&] { return nextTurns() > before; }, 200);
    }
    // Back at the menu with its start run: the first one of a run also passes the version gate
    // and logs the player in, which the menu blocks the player for, so no game starts before.
    bool AtMenu() {
        const int before = menuStartCount_;
        return RunUntil([&] { return menuStartCount_ > before && LoggedIn(); }, 300);
    }
    // Save and exit, then the slot resumed; false when either never ends.
    bool SaveExitAndResume(const std::string& slot) {
        saver().OnSaveGameAndExitClicked();
        if (!AtMenu() || !Tarsel::GameSaverUtil::Exists(slot)) {
            return false;
        }
        const int turnsBefore = nextTurns();
        return Tarsel::GameSaverUtil::Load(slot) &&
               RunUntil([&] { return nextTurns() > turnsBefore; }, 300);
    }
    // The slots that exist, by name.
    std::vector<std::string> Slots() {
        std::vector<std::string> present;
        for (const char* name :
             {"Auto", "Online", "Classic", "Points", "Distance", "PuttingGreen", "Minigolf"}) {
            if (world().prefs().HasKey(std::string("SavedGame") + name)) {
                present.emplace_back(name);
            }
        }
        return present;
    }
    static Tarsel::GameSaver& saver() { return *Tarsel::GameSaver::instance(); }

    CourseKit kit_;
    int stopCount_ = 0;
    int menuStartCount_ = 0;
    // Whether "Auto" existed when the last stop event was raised.
    bool autoAtStop_ = false;

private:
    void Watch() {
        stops_ = gameEvents().onStopBall.Subscribe([this] {
            ++stopCount_;
            autoAtStop_ = Tarsel::GameSaverUtil::HasAutoSave();
        });
        menuStarts_ = gameEvents().onMenuStarted.Subscribe([this] { ++menuStartCount_; });
    }

    engine::Subscription stops_;
    engine::Subscription menuStarts_;
};

}  // namespace golftest
