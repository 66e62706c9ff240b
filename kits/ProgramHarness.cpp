/*
 * Runs the whole program under test control, from a local server to a scripted headset. Open has
 * to come first: it starts the server, points the game config at it, registers the scenes and
 * installs the headset. Boot then loads the logic scene and runs frames until the player is logged
 * in at the main menu, after which Play can start a game. The input methods queue timed poses,
 * presses and swings on runtime_; ClickLaserAt runs the frames itself, the others leave that to
 * the caller. Turns and stopped balls are counted through event subscriptions, and Play waits on
 * the turn count.
 */
#include "kits/ProgramHarness.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "course/CourseDB.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/GameClasses.h"
#include "scenes/GameScenes.h"
#include "server/GolfServer.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/LeftHanded.h"
#include "shot/ScriptedSwing.h"
#include "shot/ServeZone.h"

namespace golftest {

namespace {
// Keeps both event subscriptions in one object, so the harness holds or replaces them together.
struct Subscriptions {
    engine::Subscription turn;
    engine::Subscription stop;
};
}  // namespace

EmbeddedServerHolder::EmbeddedServerHolder() = default;
EmbeddedServerHolder::~EmbeddedServerHolder() = default;

void ProgramHarness::Open() {
    const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
    // The server starts before the config is filled in, because the config takes its roots from
    // it. Both get the same proving text.
    server = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), proving);
    Tarsel::GameConfig config;
    config.provingText = proving;
    config.SetServiceRoot(server->baseUrl());
    config.auxServicesRoot = server->auxRoot();
    config.translationsRoot = server->translationRoot();
    Tarsel::GameConfig::Install(config);
    // As the program boots (benchmarks that drive the program have no game test main).
    Tarsel::Scenes::RegisterGameClasses();
    Tarsel::Scenes::RegisterGameScenes(world().scenes());
    // Installed before "GameLogic" is built, so that the scene attaches its rig.
    runtime_ = static_cast<engine::xr::ScriptedRuntime*>(
        &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    Tarsel::ScriptedSwing::Install(*runtime_);
}

namespace {

// Measures on the ground plane and ignores height, comparing squares to avoid a root: offsets of 1
// and 1 give 2, below 2.25 and within reach, while 1.2 and 1 give 2.44 and are not.
bool WithinReach(const engine::Vector3& player, const engine::Vector3& spot) {
    const engine::Vector3 d = spot - player;
    return d.x * d.x + d.z * d.z < 1.5f * 1.5f;
}

}  // namespace

// Queues a lowering pose at half the delay, then a press and a release 0.1 seconds apart. With a
// delay of 0.5 the pose comes at 0.25, the press at 0.5 and the release at 0.6 seconds from now.
// No frames are run here.
void ProgramHarness::PullTrigger(double delay) {
    const double now = engine::Time::timeAsDouble();
    // The player lowers the club first, pointing at the ground by the feet: a hand left high
    // after a swing would point the teleport at the course instead.
    const bool left = Tarsel::LeftHanded::IsLeftHanded();
    engine::xr::TimelineStep lower;
    lower.kind = engine::xr::TimelineStep::Kind::Pose;
    lower.at = now + delay / 2.0;
    lower.node = left ? engine::xr::Node::LeftHand : engine::xr::Node::RightHand;
    lower.pose.position = engine::Vector3(left ? -0.25f : 0.25f, 1.0f, 0.2f);
    lower.pose.rotation = engine::Quaternion::Euler(60.0f, 0.0f, 0.0f);
    // Held that way, the head hovers over the centre of a serve zone within reach, where the ball
    // is set: higher than the ball is set above the ground, so that the ball dropping into place
    // does not meet a head whose speed still holds the jump to this pose (a stroke of no swing).
    Tarsel::GolfManager* manager = Tarsel::GolfManager::instance();
    engine::Transform* anchor = runtime_->anchor(lower.node);
    engine::Transform* space = anchor != nullptr ? anchor->parent() : nullptr;
    const Tarsel::Club* held = Tarsel::Club::GetCurrentPlayerClub();
    // If any of these is missing, inactive or out of reach, the plain lowered pose set above is
    // used.
    if (manager != nullptr && manager->serveZone && space != nullptr && held != nullptr &&
        held->ballTarget && manager->serveZone->gameObject().activeInHierarchy() &&
        WithinReach(space->position(), manager->serveZone->transform().position())) {
        // The club head's offset as seen from the hand; it stays the same however the hand is
        // moved, so it can be measured in the current pose and used for the new one.
        const engine::Vector3 headInHand =
            anchor->InverseTransformPoint(held->ballTarget->position());
        const engine::Vector3 over =
            manager->serveZone->transform().position() + engine::Vector3::up() * 0.3f;
        // The head ends up at hand position plus rotated offset, so the hand goes to the wanted
        // spot minus that offset, all in tracking space. For a spot at (0, 0.3, 1) and a rotated
        // offset of (0, -0.8, 0.5) the hand goes to (0, 1.1, 0.5).
        lower.pose.position = space->InverseTransformPoint(over) - lower.pose.rotation * headInHand;
    }
    runtime_->Add(lower);
    for (auto kind :
         {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        step.at = now + delay + (kind == engine::xr::TimelineStep::Kind::Press ? 0.0 : 0.1);
        // The index trigger of the hand that holds the club: the other hand's would switch hands.
        step.buttons = static_cast<std::uint32_t>(Tarsel::LeftHanded::IsLeftHanded()
                                                      ? Tarsel::VRButton::PrimaryIndexTrigger
                                                      : Tarsel::VRButton::SecondaryIndexTrigger);
        runtime_->Add(step);
    }
}

// Queues a single swing. The hand is chosen now, not when the swing falls due, so handedness must
// be set before this call.
void ProgramHarness::SwingAt(double delay, float mph, float attack, float path, float face) {
    engine::xr::TimelineStep step;
    step.kind = engine::xr::TimelineStep::Kind::Swing;
    step.at = engine::Time::timeAsDouble() + delay;
    step.swing = {mph, attack, path, face,
                  Tarsel::LeftHanded::IsLeftHanded() ? engine::xr::Node::LeftHand
                                                     : engine::xr::Node::RightHand};
    runtime_->Add(step);
}

// Builds a game on the forest course with its first `holes` holes, running frames until the hole
// data arrives. Returns null if the lookup fails or takes more than 2000 frames.
std::shared_ptr<Tarsel::GameInfo> ProgramHarness::ForestGame(Tarsel::GameMode mode, int holes) {
    using namespace Tarsel;
    auto game = std::make_shared<GameInfo>();
    game->scoreType = ScoreType::Classic;
    game->gameMode = mode;
    game->courseId = "forest";
    game->scene = "ForestClassic";
    game->holeSet = HoleSet::All;
    // Has three states: empty while the lookup is pending, then true or false from whichever
    // callback runs.
    std::optional<bool> ok;
    CourseDB::GetHolesInfo(
        game, [&] { ok = true; }, [&] { ok = false; });
    if (!RunUntil([&] { return ok.has_value(); }, 2000, kFrame) || !*ok) {
        return nullptr;
    }
    // Keeps the leading entries. A number above what the course has would add blank holes at the
    // end, so callers should stay within the course.
    game->holesInfo.resize(static_cast<std::size_t>(holes));
    game->numHoles = holes;
    return game;
}

std::shared_ptr<Tarsel::GameInfo> ProgramHarness::PracticeOnForest() {
    return ForestGame(Tarsel::GameMode::Practice, 1);
}

void ProgramHarness::PointAndRelease(const engine::Vector3& target, double delay) {
    using namespace Tarsel;
    // Needs a loaded rig: the controller must exist and hang below a tracking space, since the aim
    // is worked out relative to its parent.
    engine::Transform& hand = gm().controller->transform();
    engine::Transform& space = *hand.parent();
    const engine::Vector3 rest(0.25f, 1.2f, 0.2f);
    const engine::Vector3 from = space.TransformPoint(rest);
    // Poses are given in tracking space, so the world direction from the hand's resting place to
    // the target is turned into that space first.
    const engine::Vector3 local = space.InverseTransformDirection(target - from);
    engine::xr::TimelineStep aim;
    aim.kind = engine::xr::TimelineStep::Kind::Pose;
    aim.at = engine::Time::timeAsDouble();
    aim.node = engine::xr::Node::RightHand;
    aim.pose.position = rest;
    aim.pose.rotation = engine::Quaternion::LookRotation(local.normalized(), engine::Vector3::up());
    runtime_->Add(aim);
    const auto trigger =
        static_cast<std::uint32_t>(LeftHanded::IsLeftHanded() ? VRButton::PrimaryIndexTrigger
                                                              : VRButton::SecondaryIndexTrigger);
    for (auto kind :
         {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        step.at = engine::Time::timeAsDouble() + delay +
                  (kind == engine::xr::TimelineStep::Kind::Press ? 0.0 : 0.1);
        step.buttons = trigger;
        runtime_->Add(step);
    }
}

// Returns false, with nothing queued, when the target or the tracking space is missing. True means
// that the click was played, not that anything reacted to it.
bool ProgramHarness::ClickLaserAt(const std::string& path) {
    engine::SceneObject* target = engine::SceneObject::Find(path);
    engine::Transform* tracking = runtime_->trackingSpace();
    if (target == nullptr || tracking == nullptr) {
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    engine::xr::TimelineStep aim;
    aim.kind = engine::xr::TimelineStep::Kind::Pose;
    aim.at = now;
    aim.node = engine::xr::Node::RightHand;
    aim.pose.position = engine::Vector3(0.2f, 1.1f, 0.2f);
    const engine::Vector3 hand = tracking->TransformPoint(aim.pose.position);
    // Takes the tracking space's own turn out of the world rotation: with the space turned 90
    // degrees about the vertical and the target at 120, the hand is turned by 30.
    aim.pose.rotation = tracking->rotation().inverse() *
                        engine::Quaternion::LookRotation(target->transform().position() - hand);
    runtime_->Add(aim);
    // Lets the aim take effect before the button goes down, so that the press does not act on the
    // old pose.
    world().RunFrames(1, kFrame);
    for (auto kind :
         {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        // The time is read again after each frame, which puts press and release in different
        // frames.
        step.at = engine::Time::timeAsDouble();
        step.buttons = engine::xr::mask::One;
        runtime_->Add(step);
        world().RunFrames(1, kFrame);
    }
    return true;
}

bool ProgramHarness::Boot() {
    world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
    // The events object appears only once the scene has loaded, and the subscriptions below need
    // it.
    if (!RunUntil([] { return Tarsel::GameEvents::instance() != nullptr; }, 5, kFrame)) {
        return false;
    }
    auto* events = Tarsel::GameEvents::instance();
    auto subscriptions = std::make_shared<Subscriptions>();
    // Subscribed before the long wait for the menu, so events raised during start-up are counted
    // too. Callers should compare counts, not expect them to start at zero.
    subscriptions->turn = events->onNextTurn.Subscribe([this] { ++turns_; });
    subscriptions->stop = events->onStopBall.Subscribe([this] { ++stops_; });
    subscriptions_ = std::move(subscriptions);
    const bool started = RunUntil(
        [] {
            auto* players = Tarsel::PlayerManager::instance();
            // Either object may not exist yet in the early frames, so both are checked for null on
            // each pass.
            auto* manager = Tarsel::GolfManager::instance();
            return players != nullptr && players->IsLoggedIn() && manager != nullptr &&
                   manager->IsMainMenu();
        },
        2000, kFrame);
    // The controller reads the scripted headset, as on a device.
    Tarsel::VRController::SetImpl(std::make_unique<Tarsel::VRControllerOculus>());
    return started;
}

bool ProgramHarness::Play(std::shared_ptr<Tarsel::GameInfo> game, int maxFrames) {
    // Taken before GoPlay, so a turn raised inside that call counts as well. Without the
    // subscription made in Boot the count would never move and this would run to maxFrames.
    const int before = turns_;
    gm().GoPlay(std::move(game));
    return RunUntil([&] { return turns_ > before; }, maxFrames, kFrame);
}

// Valid only once the manager exists, as it does after a successful Boot. It is looked up on each
// call, not cached.
Tarsel::GolfManager& ProgramHarness::gm() {
    return *Tarsel::GolfManager::instance();
}

Tarsel::BallState& ProgramHarness::ball() {
    return *gm().ball;
}

Tarsel::Club& ProgramHarness::club() {
    return *engine::FindObjectOfType<Tarsel::Club>(true);
}

}  // namespace golftest
