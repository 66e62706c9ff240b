#include "kits/BotRound.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "course/CourseDB.h"
#include "course/Hole.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/ScriptedRuntime.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/ShotPlan.h"
#include "online/TrajectoryCalculator.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace golftest {

using namespace Tarsel;
using engine::Vector3;

engine::SceneObject& BotRound::PanelBeforeTheHand() {
    engine::Transform& hand = gm().controller->transform();
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    panel.SetLayer(Scenes::CourseLayers::kUI);
    panel.transform().SetPosition(hand.position() + hand.forward() * 0.5f);
    panel.transform().SetRotation(hand.rotation());
    panel.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.0f, 1.0f, 0.05f));
    return panel;
}

std::shared_ptr<GameInfo> BotRound::ForestRound(int holes, int players, int bots) {
    auto game = ForestGame(GameMode::Competition, holes);
    if (!game) {
        return nullptr;
    }
    game->numPlayers = players;
    game->numBots = bots;
    // The first opponent has the honour on the first tee.
    game->firstTurn = 1;
    return game;
}

bool BotRound::Start(int holes, int bots, bool localPlays) {
    if (!Boot()) {
        return false;
    }
    auto game = ForestRound(holes, bots + 1, bots);
    if (!game || !Play(game)) {
        return false;
    }
    // Seeded after the game manager's own seeding: the same round every run.
    world().random().InitState(21);
    if (!localPlays) {
        gm().RemoveFromGame(0);
    }
    return true;
}

BotRound::Result BotRound::PlayRound(
    int holes, int bots, const std::function<void(const std::function<void()>&)>& onFrame,
    bool localPlays) {
    Result result;
    const int players = bots + 1;
    if (!Start(holes, bots, localPlays)) {
        return result;
    }
    result.started = true;
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    const auto step = [&] {
        if (onFrame) {
            onFrame([&] { Step(1, kFrame); });
        } else {
            Step(1, kFrame);
        }
        ++result.frames;
    };
    bool wasHit = false;
    int stopsSeen = stops();
    const auto tick = [&] {
        step();
        if (ball().IsHit() && !wasHit) {
            ++result.strokes;
        }
        wasHit = ball().IsHit();
        if (stops() > stopsSeen) {
            stopsSeen = stops();
            if (score->currentShot.outOfBounds) {
                ++result.penalties;
            }
        }
    };
    int localTurns = turns();
    // A hole takes the players a few minutes of game time at most.
    constexpr float kHoleLimit = 900.0f;
    for (int hole = 0; hole < holes; ++hole) {
        const int limit = static_cast<int>(kHoleLimit / kFrame);
        const int endFrame = result.frames + limit;
        bool holeDone = false;
        while (result.frames < endFrame && !holeDone) {
            tick();
            // Each turn of the local seat is one stroke of its own.
            if (localPlays && turns() > localTurns && gm().turnManager &&
                gm().turnManager->GetCurrentTurn() == 0 && !score->PlayerFinishedHole(0)) {
                localTurns = turns();
                if (!LocalStroke(tick, result.stalled)) {
                    break;
                }
            }
            holeDone = true;
            for (int seat = localPlays ? 0 : 1; seat < players; ++seat) {
                holeDone = holeDone && score->PlayerFinishedHole(seat);
            }
        }
        if (!holeDone) {
            if (result.stalled.empty()) {
                const engine::Vector3 at = ball().transform().position();
                engine::Rigidbody* body = ball().RigidBody();
                const engine::Vector3 v =
                    body != nullptr ? body->velocity() : engine::Vector3::zero();
                result.stalled =
                    "hole " + std::to_string(hole + 1) + " not finished: ball state " +
                    std::to_string(static_cast<int>(ball().data.state)) + " at (" +
                    std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                    std::to_string(at.z) + "), speed " + std::to_string(v.magnitude()) +
                    (body != nullptr && body->isKinematic() ? ", kinematic" : "") +
                    (body != nullptr && body->IsSleeping() ? ", sleeping" : "") +
                    (engine::Physics::autoSimulation() ? "" : ", physics paused") + ", turn " +
                    std::to_string(gm().turnManager ? gm().turnManager->GetCurrentTurn() : -1);
            }
            break;
        }
        // The next-hole control shows once the round has heard the last ball stop: a ball just
        // holed still drops into the cup, and its stop report comes a moment after.
        for (int frame = 0; frame < static_cast<int>(10.0f / kFrame) &&
                            (!ball().IsStopped() || ball().IsStopReportPending());
             ++frame) {
            tick();
        }
        ++result.holesPlayed;
        if (score->IsFinished()) {
            break;
        }
        // The local player's next-hole control on the play panel, pressed while the controller
        // points at the panel.
        engine::SceneObject& panel = PanelBeforeTheHand();
        bool holeStarted = false;
        const engine::Subscription started =
            GameEvents::instance()->onGameStarted.Subscribe([&] { holeStarted = true; });
        gm().GoNextTarget();
        engine::Destroy(panel);
        for (int frame = 0; frame < static_cast<int>(30.0f / kFrame) && !holeStarted; ++frame) {
            step();
        }
        // Turns announced while the next hole loads are not the local seat's to play: only those
        // of the started hole are, its first one included when it is his.
        localTurns = turns() - (gm().turnManager->GetCurrentTurn() == 0 ? 1 : 0);
    }
    result.finished = score->IsFinished();
    result.cards.assign(static_cast<std::size_t>(players), {});
    for (int seat = 0; seat < players; ++seat) {
        for (int h = 0; h < score->numHoles; ++h) {
            result.cards[static_cast<std::size_t>(seat)].push_back(score->GetHoleGross(h, seat));
        }
    }
    return result;
}

bool BotRound::LocalStroke(const std::function<void()>& tick, std::string& stalled) {
    const auto runUntil = [&](const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) {
                return true;
            }
            tick();
        }
        return done();
    };
    // The view uncovers and the hand takes the club; the trigger sets the ball or takes the
    // player to it.
    if (!runUntil([&] { return gm().controller->gameObject().activeInHierarchy(); }, 10.0f)) {
        stalled = "the hand never took the club";
        return false;
    }
    const auto ready = [&] {
        const Vector3 player = gm().playerSetter->transform().position();
        // A ball set on the tee is placed; one played before has stopped.
        return (ball().IsStopped() || ball().IsPlaced()) &&
               gm().controller->gameObject().activeInHierarchy() &&
               club().gameObject().activeInHierarchy() &&
               LaunchMath::Flat(player - ball().transform().position()).magnitude() < 6.0f;
    };
    // A ball dropped after a penalty waits to be set again: the player presses once more. One
    // whose club still does not reach the serve zone from where he waited (beside it, while the
    // others teed off) recentres his view, as a player would, which brings him to it.
    bool atBall = false;
    for (int press = 0; press < 3 && !atBall; ++press) {
        if (press == 2 && ball().IsWait()) {
            // The press waits for the walk to the zone to end, as a press during it is lost.
            runtime().Recenter();
            for (int frame = 0; frame < static_cast<int>(2.0f / kFrame); ++frame) {
                tick();
            }
        }
        PullTrigger(0.1);
        for (int frame = 0; frame < 20; ++frame) {
            tick();
        }
        atBall = runUntil(ready, 10.0f);
    }
    if (!atBall) {
        const Vector3 player = gm().playerSetter->transform().position();
        const Vector3 at = ball().transform().position();
        const auto point = [](const Vector3& p) {
            return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                   std::to_string(p.z) + ")";
        };
        stalled = "the player never stood at a ball ready to be struck: ball state " +
                  std::to_string(static_cast<int>(ball().GetState())) + " at " + point(at) +
                  ", the player at " + point(player) + ", " +
                  std::to_string(LaunchMath::Flat(player - at).magnitude()) + " m away, turn " +
                  std::to_string(gm().turnManager ? gm().turnManager->GetCurrentTurn() : -1);
        const BallTarget* aim = club().GetComponent<BallTarget>();
        const engine::Transform* marker = aim != nullptr ? aim->GetTarget() : nullptr;
        // What the press needed, for the reader of a stall.
        stalled += "; serve zone at " +
                   (gm().serveZone ? point(gm().serveZone->transform().position()) : "none") +
                   ", club at " + point(club().transform().position()) + ", aim marker " +
                   (marker ? point(marker->position()) +
                                 (marker->gameObject().activeInHierarchy() ? " shown" : " hidden")
                           : "none") +
                   ", a club selected " +
                   (gm().clubSelector && gm().clubSelector->GetSelectedClub() ? "yes" : "no") +
                   ", paused " + std::to_string(gm().paused) + ", main action cancelled " +
                   std::to_string(gm().mainActionCanceled) + ", local turn " +
                   std::to_string(gm().turnManager && gm().turnManager->IsLocalPlayerTurn()) +
                   ", shots left " + std::to_string(gm().ShotsLeft());
        return false;
    }

    // The player takes the club of the basic set for the way to the next point of the hole's
    // plan, as the opponents choose theirs: the putter on the green, the sand wedge in a bunker.
    if (gm().clubSelector) {
        const Vector3 from = ball().transform().position();
        ClubId choice = ClubId::Putt;
        if (ball().IsAtBunker()) {
            choice = ClubId::SandWedge;
        } else if (!ball().IsAtGreen()) {
            Vector3 target = gm().hole ? gm().hole->transform().position() : from;
            const Hole* hole = gm().hole ? gm().hole->GetComponent<Hole>() : nullptr;
            Vector3 point;
            if (hole != nullptr && hole->shotPlan &&
                hole->shotPlan->GetNextPointPosition(from, point)) {
                target = point;
            }
            choice = ClubsInfo::GetClubForDistance(Vector3::Distance(from, target), 0);
        }
        const auto set = BotNoAvatar::ClubSet();
        if (const auto item = set.find(choice); item != set.end()) {
            gm().clubSelector->SelectClub(item->second, true, true);
        }
        for (int frame = 0; frame < 10; ++frame) {
            tick();
        }
    }

    // On the green the player putts straight at the hole at the speed that his last putt's roll
    // asks for that distance: the planner's samples brake on the green harder than the struck
    // ball rolls. Elsewhere the game's planner, with the club in hand, finds the launch.
    Club& inHand = club();
    const Vector3 start = ball().transform().position();
    const bool putt = inHand.clubId == ClubId::Putt;
    Vector3 velocity;
    if (putt) {
        const float distance =
            gm().hole ? LaunchMath::Flat(gm().hole->transform().position() - start).magnitude()
                      : 1.0f;
        velocity = LaunchMath::Flat(ball().GetDirectionToCurrentHole()).normalized() *
                   std::sqrt(distance / rollPerSquaredSpeed_);
    } else {
        auto* planner = engine::FindObjectOfType<TrajectoryCalculator>(true);
        if (planner == nullptr) {
            stalled = "the scene has no shot planner";
            return false;
        }
        // The plan of an opponent with the same club: the player's own club model sizes its
        // launches by the swing ring and its controller, not by the club's reach.
        Club* planned = &inHand;
        std::function<void()> restoreClub;
        if (BotManager* bots = BotManager::instance(); bots != nullptr && bots->GetNumBots() > 0) {
            BotNoAvatar& opponent = bots->GetBot(0);
            const ClubId opponentClub = opponent.selectedClub;
            opponent.SelectClub(inHand.clubId);
            if (Club* club = opponent.SelectedClub();
                club != nullptr && club->clubId == inHand.clubId) {
                planned = club;
            }
            restoreClub = [&opponent, opponentClub] { opponent.SelectClub(opponentClub); };
        }
        std::optional<TrajectoryCalculator::SampleResult> plan;
        planner->CalculateToHole(*planned, [&](const TrajectoryCalculator::SampleResult& r) {
            if (r.final) {
                plan = r;
            }
        });
        const bool finished = runUntil([&] { return plan.has_value(); }, 120.0f);
        if (restoreClub) {
            restoreClub();
        }
        if (!finished) {
            planner->CancelCalculation();
            stalled = "the plan never finished";
            return false;
        }
        velocity = plan->hitVelocity;
    }

    // The launch as a swing: the path is the launch's turn from the line to the hole (the
    // scripted swing's target line), the face square to it, and the head speed the one that
    // gave this club's last strike its ball speed.
    Vector3 line = LaunchMath::Flat(ball().GetDirectionToCurrentHole());
    const Vector3 launch = LaunchMath::Flat(velocity);
    float path = 0.0f;
    if (line.sqrMagnitude() > 1e-6f && launch.sqrMagnitude() > 1e-6f) {
        line = line.normalized();
        path = Vector3::SignedAngle(line, launch.normalized(), Vector3::up());
        if (Vector3::Dot(LaunchMath::TurnAboutUp(line, path), launch.normalized()) < 0.99f) {
            path = -path;
        }
    }
    path = std::clamp(path, -60.0f, 60.0f);
    const float wanted = velocity.magnitude();
    float& ratio =
        mphPerBallSpeed_.try_emplace(static_cast<int>(inHand.clubId), 1.5f).first->second;
    float mph = std::clamp(ratio * wanted, 2.0f, 120.0f);
    // A plan may ask for more than this club's head can reach with its help: swing it as hard as
    // it goes (the scripted swing refuses an unreachable speed and the turn would never end).
    const auto reachable = [&](float asked) {
        const float measured = inHand.SpeedBeforeHelp(asked * LaunchMath::kMphToMs);
        return std::isfinite(measured) && measured > 0.0f;
    };
    while (mph > 2.0f && !reachable(mph)) {
        mph = std::max(2.0f, mph * 0.98f);
    }
    const float attack = inHand.clubId == ClubId::Drive ? -1.3f : -3.0f;
    const int stopsBefore = stops();
    // A swing whose head passes the ball by is swung again, as a player would: at the ball where
    // it lies. The trigger is pressed only for a ball that waits to be set: over a ball at rest
    // far from the hole it picks the ball up to be set again at the ball setter.
    bool struckBall = false;
    for (int attempt = 0; attempt < 4 && !struckBall; ++attempt) {
        if (attempt > 0 && ball().IsWait()) {
            PullTrigger(0.1);
            for (int frame = 0; frame < 20; ++frame) {
                tick();
            }
            runUntil(ready, 10.0f);
        }
        SwingAt(0.1, mph, attack, path, path);
        struckBall = runUntil([&] { return ball().IsHit() || runtime().finished(); }, 30.0f) &&
                     runUntil([&] { return ball().IsHit(); }, 1.0f);
    }

    // The strike: its ball speed teaches the ratio; then the flight to rest.
    if (!struckBall) {
        stalled = "the swing never struck the ball: " +
                  std::string(runtime().finished() ? "swung" : "not swung") + ", club " +
                  std::to_string(static_cast<int>(inHand.clubId)) + ", " + std::to_string(mph) +
                  " mph, path " + std::to_string(path) + ", ball state " +
                  std::to_string(static_cast<int>(ball().GetState())) + ", lie " +
                  std::to_string(static_cast<int>(ball().GetTurfZone()));
        return false;
    }
    float struck = 0.0f;
    if (engine::Rigidbody* body = ball().RigidBody()) {
        struck = body->velocity().magnitude();
        if (struck > 0.1f && wanted > 0.1f) {
            ratio = std::clamp(ratio * std::clamp(wanted / struck, 0.5f, 2.0f), 0.1f, 20.0f);
        }
    }
    if (!runUntil([&] { return stops() > stopsBefore; }, 120.0f)) {
        stalled = "the ball never came to rest";
        return false;
    }
    const float rolled = LaunchMath::Flat(ball().transform().position() - start).magnitude();
    if (putt && struck > 0.3f && rolled > 0.2f && !ball().IsAtHole()) {
        rollPerSquaredSpeed_ = std::clamp(rolled / (struck * struck), 0.02f, 20.0f);
    }
    return true;
}

}  // namespace golftest
