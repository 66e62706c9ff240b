/*
 * Plays a bot's turn from the choice of club to the contact with the ball. OnNextTurn and
 * OnStopBall bring the bot into position, and the turn goes on through Shot, SetTheBall if the
 * ball is waiting, PrepareShot, PerformShot, Swing and Contact. These steps are joined by delayed
 * calls and callbacks, so some check the turn again and OnNextTurn cancels pending ones. Swing
 * keeps the planned velocity, spin and error in fields until Contact applies them in a physics
 * step. Online the master decides, and the copies receive the club and the animations by remote
 * calls.
 */
#include "online/BotNoAvatar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "account/PlayerData.h"
#include "course/Hole.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "online/BotCap.h"
#include "online/BotManager.h"
#include "online/CleanZone.h"
#include "online/ClubMovement.h"
#include "online/OnlineManager.h"
#include "online/ShotPlan.h"
#include "platform/EaseAnimationBase.h"
#include "round/EventManager.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"

namespace Tarsel {

using engine::RpcTarget;
using engine::Vector3;

namespace {

// The four club models by type: wood, iron, pitch, putt.
int ModelIndex(ClubId id) {
    // The comparisons rely on the order of ClubId: woods first, then irons, then wedges, with the
    // putter last. A club added out of that order would show the wrong model.
    const int n = static_cast<int>(id);
    if (n <= static_cast<int>(ClubId::Wood5)) {
        return 0;
    }
    if (n <= static_cast<int>(ClubId::Iron9)) {
        return 1;
    }
    return n <= static_cast<int>(ClubId::LobWedge) ? 2 : 3;
}

// The force of each club's planned launch (m/s of ball speed per unit of club speed). The planner
// sizes a shot as the distance's share of the club's average reach for handicap 0, so a full swing
// has to reach it: with these forces a full swing of each club comes to rest at its average
// distance on the fairway under the arcade flight. With one force for every club a full driver
// flew 62 m, the shortest of the set (the arcade ball climbs by loft alone), and every long shot
// asked for more than the club's full swing. The putter's roll has a force of its own.
constexpr std::array<float, 13> kPlannedForce{100.0f, 91.1f, 82.4f, 77.5f, 72.5f, 67.9f, 63.6f,
                                              59.4f,  55.3f, 51.5f, 50.1f, 46.7f, 43.7f};

// Needs the four classic values of ClubType to follow one another in ModelIndex's order, from
// ClassicWood on.
ClubType ClassicType(ClubId id) {
    return static_cast<ClubType>(static_cast<int>(ClubType::ClassicWood) + ModelIndex(id));
}

// The sign tells the side: turning from +z to +x about the up axis gives a positive quarter turn,
// and from +x to +z a negative one.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Vector3::Angle(from, to);
    return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

BotNoAvatar::BotNoAvatar() = default;
BotNoAvatar::BotNoAvatar(const BotNoAvatar& other) = default;
BotNoAvatar::~BotNoAvatar() = default;

// The table covers the 13 clubs before the putter, indexed by ClubId. An index past its end
// returns the caller's own force unchanged.
float BotNoAvatar::PlannedForce(ClubId club, float putterForce) {
    const auto index = static_cast<std::size_t>(club);
    return index < kPlannedForce.size() ? kPlannedForce[index] : putterForce;
}

std::map<ClubId, Item> BotNoAvatar::ClubSet() {
    std::map<ClubId, Item> set;
    set[ClubId::Drive] = Item("ClassicWood", "Drive", "Basic", "");
    set[ClubId::Wood3] = Item("ClassicWood", "Wood3", "Basic", "");
    set[ClubId::Wood5] = Item("ClassicWood", "Wood5", "Basic", "");
    // An iron's number is also its ClubId value, so 5 gives both the key and the name "Iron5".
    for (int i = 3; i <= 9; ++i) {
        set[static_cast<ClubId>(i)] = Item("ClassicIron", "Iron" + std::to_string(i), "Basic", "");
    }
    set[ClubId::PitchWedge] = Item("ClassicPitch", "PW", "Basic", "");
    set[ClubId::SandWedge] = Item("ClassicPitch", "SW", "Basic", "");
    set[ClubId::LobWedge] = Item("ClassicPitch", "LW", "Basic", "");
    set[ClubId::Putt] = Item("ClassicPutt", "BasicPutt", "Veltro", "");
    return set;
}

// The base class registers its calls first. Without a network view the bot adds none of its own,
// and it then works only as a local opponent.
void BotNoAvatar::RegisterCalls() {
    OnlinePlayerBase::RegisterCalls();
    engine::NetworkView* view = View();
    if (view == nullptr) {
        return;
    }
    view->RegisterRpc<>("_remotePlayPrepare", [this] { _remotePlayPrepare(); });
    view->RegisterRpc<>("_remotePlaySetTheBall", [this] { _remotePlaySetTheBall(); });
    view->RegisterRpc<float>("_remotePlayHit", [this](float f) { _remotePlayHit(f); });
    // The master's choice of club: the copy shows that club's model, so that the animations
    // it is sent play on the club the master swings.
    view->RegisterRpc<std::string, std::string, std::string, std::string>(
        "_selectClub", [this](const std::string& type, const std::string& level,
                              const std::string& level2, const std::string&) {
            // The received item is matched on its first three fields, and the fourth is ignored.
            // Taking the ClubId from the match lets the copy go through the same SelectClub as the
            // master.
            for (const auto& [club, item] : ClubSet()) {
                if (item.type == type && item.level == level && item.level2 == level2) {
                    SelectClub(club);
                    return;
                }
            }
            engine::Log::Warning(nick + " was sent a club it does not have: " + level);
        });
}

// Offline, or without a GolfManager, this device decides for the bot. Online without an
// OnlineManager nobody here does, so turn steps that ask this do nothing.
bool BotNoAvatar::RunsDecisions() const {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->IsOnline()) {
        return true;
    }
    const OnlineManager* online = OnlineManager::instance();
    return online != nullptr && online->IsMasterClient();
}

bool BotNoAvatar::IsMyTurn() const {
    const TurnManager* tm = TurnManager::instance();
    return tm != nullptr && tm->GetCurrentTurn() == id;
}

// Null when the selector is missing, its list is too short or the slot is empty. SelectedClub and
// SelectedMovement pass that null on, so their callers have to check it.
engine::SceneObject* BotNoAvatar::ClubModel(ClubId club) const {
    if (!clubSelector) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(ModelIndex(club));
    const auto& models = clubSelector->clubTypes;
    return index < models.size() && models[index] ? models[index].get() : nullptr;
}

Club* BotNoAvatar::SelectedClub() const {
    engine::SceneObject* model = ClubModel(selectedClub);
    return model != nullptr ? model->GetComponentInChildren<Club>(true) : nullptr;
}

ClubMovement* BotNoAvatar::SelectedMovement() const {
    engine::SceneObject* model = ClubModel(selectedClub);
    return model != nullptr ? model->GetComponent<ClubMovement>() : nullptr;
}

void BotNoAvatar::Initialize() {
    OnlinePlayerBase::Initialize();
    gm = GolfManager::instance();
    ballState = gm != nullptr ? gm->ball : nullptr;
    rotateAnimation = GetComponent<RotateAroundAnimation>();
    playerSetter = GetComponent<PlayerSetter>();
    if (playerSetter) {
        // The rig moves the bot and hands the turn back to it once there (a player's rig calls
        // nobody back: its player walks on his own).
        playerSetter->isBot = true;
    }
    if (!botCap) {
        botCap = gameObject().GetComponentInChildren<BotCap>(true);
    }
    if (!clubSelector) {
        clubSelector = gameObject().GetComponentInChildren<ClubSelector>(true);
    }
    trajectory = engine::FindObjectOfType<TrajectoryCalculator>(true);
    clubs = ClubSet();
    if (clubSelector) {
        // Every model at its zero; none strikes before a swing arms it.
        for (auto& model : clubSelector->clubTypes) {
            if (!model) {
                continue;
            }
            model->transform().SetLocalPosition(Vector3::zero());
            for (Club* club : model->GetComponentsInChildren<Club>(true)) {
                club->isBot = true;
                club->bot = this;
                club->enableHit = false;
            }
        }
        // Where another client plans the bot's shots, its clubs are another player's clubs.
        clubSelector->EnableAvatarColliders(!RunsDecisions());
    }
    // Has to come after clubs and clubSelector are filled: SelectClub leaves everything as it was
    // when the club is not in the map, and it needs the selector to show a model.
    ChooseClub(false);
    cleanZone = engine::FindObjectOfType<CleanZone>(true);
    if (trajectory) {
        trajectory->Initialize();
    }
    initialized = true;
}

void BotNoAvatar::OnGameStarted() {
    if (!initialized) {
        Initialize();
    }
    // A turn blocked on the hole before is no turn of this one, nor is a step still pending.
    CancelInvoke("_blockedTurn");
    CancelPendingSteps();
    if (!RunsDecisions()) {
        return;
    }
    // True makes the choice from the serve zone, if there is one, since the ball may still lie
    // where the last hole ended.
    ChooseClub(true);
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->playerOffset || id < 0) {
        return;
    }
    const auto& spots = manager->playerOffset->onlinePlayers;
    // The seat number is the index into the spots; a seat past the list or with an empty spot
    // leaves the bot where it stands.
    if (static_cast<std::size_t>(id) < spots.size() && spots[static_cast<std::size_t>(id)]) {
        const engine::Transform& spot = *spots[static_cast<std::size_t>(id)];
        transform().SetPositionAndRotation(spot.position(), spot.rotation());
    }
    if (!IsMyTurn() && playerSetter && manager->serveZone) {
        playerSetter->SetWaitPositionToBall(id, manager->serveZone->transform().position());
    }
}

// Starts the bot's turn: it disarms the club, drops old steps, chooses a club and, according to
// the game mode, moves to the ball with Shot as the callback. Without a PlayerSetter it calls Shot
// directly, so the turn still goes on from where the bot stands.
void BotNoAvatar::OnNextTurn() {
    if (botCap) {
        botCap->OnStopBall();
    }
    if (!RunsDecisions()) {
        return;
    }
    // The club is disarmed before the turn is checked, so a bot that has just played cannot touch
    // the next player's ball with a club left live.
    if (Club* club = SelectedClub()) {
        club->enableHit = false;
    }
    shotArmed = false;
    // A step of a turn that has moved on must not act in this one, whoever's turn this is: a
    // ball set late would be the next player's ball.
    CancelPendingSteps();
    if (!IsMyTurn()) {
        return;
    }
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->ball) {
        return;
    }
    // The bot's rig only carries it to the ball: its club is armed by its own swing alone, not
    // by the rig's re-arming after a move.
    manager->clubType = PlayerData::ClubClassicToZelk(ClassicType(selectedClub));
    // The terrain physics follow the club type just set. The bound check comes first because the
    // type is used as an index into the selector's objects.
    if (PhysicsSelector* selector = manager->terrainPhysicsSelector.get();
        selector != nullptr &&
        static_cast<std::size_t>(manager->clubType) < selector->objects.size()) {
        selector->Select(static_cast<int>(manager->clubType));
    }
    ChooseClub(false);
    BallState& ball = *manager->ball;
    // The rig calls back after the walk, when this bot may be gone, so the callback holds a Ref
    // and tests it instead of using a bare pointer.
    engine::Ref<BotNoAvatar> self = this;
    const auto shot = [self] {
        if (self) {
            self->Shot();
        }
    };
    if (manager->IsClassic()) {
        // A ball out of the scene offers no place to walk to. The bot chooses as for a first
        // stroke and plays from where it stands.
        if (ball.IsOutOfScene()) {
            manager->OnWaitBall();
            ChooseClub(true);
            Shot();
            return;
        }
        if (ball.IsOutOfCourse()) {
            // Read before the ball is moved, because after SetToValidPosition the ball no longer
            // lies where it came down.
            const bool water = ball.IsAtPond();
            if (manager->ballSetter) {
                manager->ballSetter->SetToValidPosition();
            }
            // A ball from the water is played anew, so the club is chosen again as for a first
            // stroke. Other balls off the course are played from the valid position with the club
            // already chosen.
            if (water) {
                manager->OnWaitBall();
                ChooseClub(true);
            }
        }
        if (playerSetter) {
            playerSetter->SetReadyPosition(false, shot, true);
        } else {
            Shot();
        }
    } else if (manager->IsPuttingGreen() || manager->IsMiniGolf()) {
        const TurnManager* tm = TurnManager::instance();
        if (tm != nullptr && tm->IsFirstTurn()) {
            playerSetter ? playerSetter->SetReadyPosition(false, shot, true) : Shot();
        } else {
            // After the first turn the ball is put back to waiting before the bot walks to the
            // next hole's position.
            manager->OnWaitBall();
            playerSetter ? playerSetter->SetNextHolePosition(false, shot) : Shot();
        }
    } else if (manager->IsZELK() || manager->IsDrivingRange()) {
        if (!ball.IsWait()) {
            manager->OnWaitBall();
        }
        playerSetter ? playerSetter->SetServeZonePosition(shot) : Shot();
    }
}

// Continues the bot's own turn after its ball has come to rest. Classic rounds leave here early;
// their strokes start from OnNextTurn. A bot whose turn it is not just lets its cap look ahead
// again.
void BotNoAvatar::OnStopBall() {
    if (!IsMyTurn()) {
        if (botCap) {
            botCap->OnStopBall();
        }
        return;
    }
    GolfManager* manager = GolfManager::instance();
    if (!RunsDecisions() || manager == nullptr || !manager->CanPlay(id) || manager->IsClassic()) {
        return;
    }
    engine::Ref<BotNoAvatar> self = this;
    const auto shot = [self] {
        if (self) {
            self->Shot();
        }
    };
    // These modes play on from the same place, so Shot follows without a walk.
    if (manager->IsZELK() || manager->IsDrivingRange()) {
        manager->OnWaitBall();
        Shot();
        return;
    }
    if (!initialized) {
        Initialize();
    }
    ChooseClub(false);
    ScoreLogicBase* score = manager->GetScoreLogic();
    if (score == nullptr) {
        return;
    }
    const ShotInfo& current = score->currentShot;
    if (manager->IsMiniGolf()) {
        // A ball in the wrong hole, out of bounds, or off the green but not in a bunker is set
        // anew from where the bot stands. A ball in a bunker is played where it lies, even though
        // it is off the green.
        if (current.wrongHole || current.outOfBounds || (current.outOfGreen && !current.bunker)) {
            manager->OnWaitBall();
            Shot();
        } else {
            playerSetter ? playerSetter->SetReadyPosition(false, shot, true) : Shot();
        }
    } else if (manager->IsPuttingGreen()) {
        if (current.wrongHole) {
            manager->OnWaitBall();
            playerSetter ? playerSetter->SetNextHolePosition(false, shot) : Shot();
        } else {
            playerSetter ? playerSetter->SetReadyPosition(false, shot, true) : Shot();
        }
    }
}

void BotNoAvatar::OnBlockedTurn() {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr) {
        return;
    }
    if (!manager->IsClassic()) {
        if (botCap) {
            botCap->OnStopBall();
        }
    } else if (manager->ball && manager->ball->IsOutOfScene()) {
        // The turn starts over, and OnNextTurn has a branch of its own for a ball out of the
        // scene.
        OnNextTurn();
    } else if (RunsDecisions()) {
        // A hole's first turn can come before the round has measured who lies farthest: a second
        // later the turn keeper gives the turn to whoever may play then, so the round never waits
        // on a seat that nobody will play.
        Invoke("_blockedTurn", 1.0f, [this] {
            // Once the round is on its way to another hole, the turns are that hole's to give:
            // asked while it loads, they would start a turn in a scene about to go.
            const GolfLoader* loader = GolfLoader::instance();
            if (loader != nullptr && loader->swapping()) {
                return;
            }
            TurnManager* tm = TurnManager::instance();
            // The turn is asked again after the second has passed, since another seat may have it
            // by now.
            if (tm != nullptr && IsMyTurn()) {
                tm->UpdateTurn();
            }
        });
    }
}

// Picks the club from the game mode, and in a classic round from the lie and then the distance.
// The argument firstClub forces the measurement from the serve zone even if a ball is lying on the
// course.
void BotNoAvatar::ChooseClub(bool firstClub) {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr) {
        return;
    }
    if (manager->IsPuttingGreen() || manager->IsMiniGolf()) {
        SelectClub(ClubId::Putt);
    } else if (manager->IsDrivingRange()) {
        SelectClub(ClubId::Drive);
    } else if (manager->IsClassic()) {
        // The zone also stands in when the ball is missing or waiting, since the next stroke then
        // starts there. With neither zone nor ball the pointer below is null and the old club
        // stays.
        const bool fromZone =
            manager->serveZone && (firstClub || !manager->ball || manager->ball->IsWait());
        const IZoneCheck* zone = fromZone ? static_cast<const IZoneCheck*>(manager->serveZone.get())
                                          : static_cast<const IZoneCheck*>(manager->ball.get());
        if (zone == nullptr) {
            return;
        }
        const Vector3 from = fromZone ? manager->serveZone->transform().position()
                                      : manager->ball->transform().position();
        if (zone->IsAtGreen()) {
            SelectClub(ClubId::Putt);
        } else if (zone->IsAtBunker()) {
            SelectClub(ClubId::SandWedge);
        } else {
            // The next point of the hole's shot plan wins over the hole itself: with the hole 300
            // away and that point 180 away, the club is chosen for 180. Without a hole the
            // distance is 0.
            Vector3 target = manager->hole ? manager->hole->transform().position() : from;
            const Hole* hole = manager->hole ? manager->hole->GetComponent<Hole>() : nullptr;
            Vector3 point;
            if (hole != nullptr && hole->shotPlan &&
                hole->shotPlan->GetNextPointPosition(from, point)) {
                target = point;
            }
            SelectClub(ClubsInfo::GetClubForDistance(Vector3::Distance(from, target), 0));
        }
    } else if (manager->IsZELK()) {
        SelectClub(ClubsInfo::GetClubIdForZELK(manager->clubType));
    }
}

// A club outside the set changes nothing. Otherwise the selection is stored first, because
// SelectedClub below finds the model through selectedClub.
void BotNoAvatar::SelectClub(ClubId club) {
    const auto item = clubs.find(club);
    if (item == clubs.end()) {
        return;
    }
    selectedClub = club;
    OnlinePlayerBase::SelectClub(item->second);
    // Only the model of the club's type is shown, with that club's values.
    if (clubSelector) {
        for (std::size_t i = 0; i < clubSelector->clubTypes.size(); ++i) {
            if (auto& model = clubSelector->clubTypes[i]) {
                model->SetActive(static_cast<int>(i) == ModelIndex(club));
            }
        }
    }
    if (Club* model = SelectedClub()) {
        // The armed state is kept across the change of values, so choosing a club neither arms nor
        // disarms it.
        const bool armed = model->enableHit;
        ClubModelTable::ApplyTo(*model, club);
        // Has to follow ApplyTo, so that the planned force is the one that stays. The putter keeps
        // the force the model has at this point.
        model->forceGo = PlannedForce(club, model->forceGo);
        model->enableHit = armed;
    }
    ballSetDistance = ClubsInfo::GetSetBallDistance(club);
    // The rig uses the same distance as SetBallPosition, so the place where the bot stops and the
    // place where it sets the ball agree.
    if (playerSetter) {
        playerSetter->ballDistance = ballSetDistance;
    }
}

// The forward is flattened and normalized again, so a tilted bot still reaches the full distance.
// At (10, 2, 5), facing +z with a distance of 0.8, the result is (10, 2, 5.8); the height is the
// bot's own, not the ground's.
Vector3 BotNoAvatar::SetBallPosition() const {
    return transform().position() + Flat(transform().forward()).normalized() * ballSetDistance;
}

// The ray starts 10 above the position and runs 20 down, so it finds terrain up to 10 below: from
// a height of 3 it covers 13 to -7. A miss returns 0, which only found tells apart from ground at
// height 0.
float BotNoAvatar::TerrainHeightBelow(const Vector3& position, bool& found) const {
    engine::RaycastHit hit;
    found = engine::Physics::Raycast(position + Vector3::up() * 10.0f, Vector3::down(), hit, 20.0f,
                                     terrainMask);
    return found ? hit.point.y : 0.0f;
}

// Moves the other players out of the way and then picks the next step by the state of the ball. A
// waiting ball has to be set first, a ball on the green gets a pause of 2 to 3 seconds, and any
// other is prepared at once.
void BotNoAvatar::Shot() {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->ball) {
        return;
    }
    const Vector3 setBall = SetBallPosition();
    if (manager->playerSetter) {
        if (const TurnManager* tm = TurnManager::instance()) {
            manager->playerSetter->SetWaitPositionToBall(tm->GetLocalPlayerTurn(), setBall);
        }
    }
    if (BotManager* bots = BotManager::instance()) {
        bots->SetWaitPositionToBall(id, setBall);
    }
    if (manager->ball->IsWait()) {
        // CancelPendingSteps finds these delayed calls by name, so the strings here and there have
        // to match.
        Invoke("SetTheBall", 1.0f, [this] { SetTheBall(); });
    } else if (manager->ball->IsAtGreen()) {
        Invoke("PrepareShot", engine::World::Current().random().Range(2.0f, 3.0f),
               [this] { PrepareShot(); });
    } else {
        PrepareShot();
    }
}

void BotNoAvatar::SetTheBall() {
    ClubMovement* movement = SelectedMovement();
    if (movement == nullptr) {
        engine::Log::Warning(nick + " has no club to set the ball with");
        return;
    }
    // The ball is placed when the clip calls back, not when it starts, so it appears as the
    // movement reaches that point.
    movement->PlaySetTheBall([this] {
        GolfManager* manager = GolfManager::instance();
        // The clip runs on after a turn has moved on; the ball is then another seat's.
        if (manager == nullptr || !manager->ball || !IsMyTurn()) {
            return;
        }
        bool found = false;
        Vector3 ground = SetBallPosition();
        ground.y = TerrainHeightBelow(ground, found);
        if (!found) {
            // Nothing below: the ball goes down over the origin's height.
            ground = Vector3(0.0f, 0.0f, 0.0f);
        }
        // The ball starts 0.2 above the ground and the tee below goes to 0.05, so the ball is 0.15
        // over the tee's position and not inside it.
        manager->ball->transform().SetPosition(ground + Vector3::up() * 0.2f);
        manager->OnPlaceBall();
        // A wood's first stroke of the hole is played from a tee.
        const TurnManager* tm = TurnManager::instance();
        const ClubType type = ClassicType(selectedClub);
        if (tm != nullptr && tm->IsFirstTurn() &&
            (type == ClubType::Wood || type == ClubType::ClassicWood) && manager->ballSetter &&
            manager->ballSetter->tee) {
            manager->ballSetter->tee->Set(ground + Vector3::up() * 0.05f);
        }
        if (botCap) {
            botCap->OnReady();
        }
        Invoke("PrepareShot", 2.0f, [this] { PrepareShot(); });
    });
    // The copies get the clip alone; the placing stays with the client that ran the callback
    // above.
    if (Sends()) {
        View()->RPC("_remotePlaySetTheBall", RpcTarget::Others);
    }
}

// Stops just the two steps that lead up to a swing. The checks of a blocked turn and the arming of
// the club run under other names and are not touched.
void BotNoAvatar::CancelPendingSteps() {
    CancelInvoke("SetTheBall");
    CancelInvoke("PrepareShot");
}

// Makes up a random shot towards the hole and stores it in the sim fields. Setting simulateShot
// makes PrepareShot take these values instead of asking the planner.
void BotNoAvatar::PrepareShotSpectator(Club& club) {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->ball || !manager->hole) {
        return;
    }
    engine::Random& random = engine::World::Current().random();
    const Vector3 ball = manager->ball->transform().position();
    const Vector3 toHole = manager->hole->transform().position() - ball;
    // The speed limit is the hole's share of the club's average distance, times 0.6: 100 to go
    // with an average of 200 and a maxSpeed of 10 gives 5, then 3. Very near the hole the floor of
    // 0.008 keeps the range from closing to nothing.
    const float base = std::max(0.008f, toHole.magnitude() * club.maxSpeed /
                                            ClubsInfo::GetAverageDistance(club.clubId, 0)) *
                       0.6f;
    const float speed = random.Range(-base, base);
    const Vector3 direction =
        engine::Quaternion::AngleAxis(random.Range(-20.0f, 20.0f), Vector3::up()) *
        toHole.normalized();
    simHitVelocity =
        club.GetDirWithLoftV0(direction, -1.0f) * club.GetForceV0(SwingEval::Normal, speed);
    simHitBSpin = random.Range(0.0f, 2.0f);
    simPercentForce = random.Range(0.0f, 0.9f);
    simulateShot = true;
}

// Lets the club act on the ball, reads the resulting velocity and spin into the sim fields and
// clears them from the ball again, so that it stays put until the bot has walked up and swung.
void BotNoAvatar::SimulateShot() {
    GolfManager* manager = GolfManager::instance();
    Club* club = SelectedClub();
    if (manager == nullptr || !manager->ball || club == nullptr) {
        return;
    }
    simulateShot = true;
    // Has to come before the reads below, which take their values from what it leaves on the ball
    // and the club.
    club->ApplySimulationV0();
    BallState& ball = *manager->ball;
    if (engine::Rigidbody* body = ball.RigidBody()) {
        simHitVelocity = body->velocity();
        body->SetVelocity(Vector3::zero());
    }
    if (auto* spin = ball.GetComponent<BallSpin>()) {
        simHitBSpin = spin->bSpin;
        simHitError = spin->error;
        spin->bSpin = 0.0f;
        spin->error = 0.0f;
    }
    // The share of full speed, with 0 for a club without a maximum, which avoids a division by
    // zero.
    simPercentForce = club->maxSpeed > 0.0f ? club->debugVel / club->maxSpeed : 0.0f;
    club->ignoreTurn = true;
    engine::Ref<BotNoAvatar> self = this;
    const auto shot = [self] {
        if (self) {
            self->Shot();
        }
    };
    if (playerSetter) {
        playerSetter->SetReadyPosition(false, shot, true);
    } else {
        Shot();
    }
}

// Finds the way out in two steps, the second starting from the first one's result. The second
// leads away from the serve zone on a first turn or in a classic round, and away from the hole
// otherwise.
void BotNoAvatar::GoAway() {
    if (!cleanZone || !playerSetter) {
        return;
    }
    const Vector3 p1 = cleanZone->GetOutPositionFromServeZone(transform().position());
    const TurnManager* tm = TurnManager::instance();
    const GolfManager* manager = GolfManager::instance();
    const bool fromServeZone =
        (tm != nullptr && tm->IsFirstTurn()) || (manager != nullptr && manager->IsClassic());
    const Vector3 p2 = fromServeZone ? cleanZone->GetOutPositionFromServeZone(p1)
                                     : cleanZone->GetOutPositionFromHole(p1);
    // No callback is given: walking off must not start a shot.
    playerSetter->SetPositionByBallVector(p2, nullptr);
}

// Changes only the height of the clubs, to that of the ground where the ball is set. Swing keeps
// this height when it moves them to the ball. With no terrain found the height is 0, as in
// SetTheBall.
void BotNoAvatar::PlaceClubsAtTerrain() {
    if (!clubSelector) {
        return;
    }
    bool found = false;
    const float height = TerrainHeightBelow(SetBallPosition(), found);
    Vector3 position = clubSelector->transform().position();
    position.y = height;
    clubSelector->transform().SetPosition(position);
}

void BotNoAvatar::PrepareShot() {
    GolfManager* manager = GolfManager::instance();
    // This often runs after a delay, so the turn is checked again before anything moves.
    if (manager == nullptr || !IsMyTurn()) {
        return;
    }
    if (const GameInfo* info = manager->GetGameInfo();
        info != nullptr && info->spectatorMode && manager->eventManager) {
        manager->eventManager->OnNextStroke();
    }
    ClubMovement* movement = SelectedMovement();
    Club* club = SelectedClub();
    if (movement == nullptr || club == nullptr) {
        engine::Log::Warning(nick + " has no club to play with");
        return;
    }
    movement->PlayPrepare();
    if (botCap) {
        botCap->OnReady();
    }
    if (Sends()) {
        View()->RPC("_remotePlayPrepare", RpcTarget::Others);
    }
    PlaceClubsAtTerrain();
    // A stored shot goes straight to PerformShot and needs no planner.
    if (simulateShot) {
        SampleResult result;
        result.hitVelocity = simHitVelocity;
        result.hitBSpin = simHitBSpin;
        result.hitError = simHitError;
        result.percentForce = simPercentForce;
        PerformShot(result);
        return;
    }
    if (!trajectory) {
        engine::Log::Warning(nick + " finds no shot planner");
        return;
    }
    engine::Ref<BotNoAvatar> self = this;
    // The planner hands its samples to PerformShot as they come. Those not marked final only turn
    // the bot; the final one leads to the swing.
    trajectory->CalculateToHole(*club, [self](const SampleResult& result) {
        if (self) {
            self->PerformShot(result);
        }
    });
}

// Turns the bot around the ball until it stands side-on to the planned line, then swings if the
// plan is final. Without a rotate animation the swing follows at once.
void BotNoAvatar::PerformShot(const SampleResult& result) {
    GolfManager* manager = GolfManager::instance();
    if (manager == nullptr || !manager->ball) {
        return;
    }
    const Vector3 p = manager->ball->transform().position();
    if (rotateAnimation) {
        // The cross product points to the right of the shot, and the bot has to face that way
        // towards the ball. For a shot along +z with the bot behind the ball, f is +z and s is +x,
        // so it goes a quarter turn around the ball.
        const Vector3 s = Vector3::Cross(Vector3::up(), result.hitVelocity.normalized());
        const Vector3 f = Flat(p - transform().position()).normalized();
        rotateAnimation->point = p;
        rotateAnimation->axis = Vector3::up();
        rotateAnimation->angle = SignedAngle(f, Flat(s).normalized(), Vector3::up());
        if (result.final) {
            // Copied, because the animation finishes after this call has returned and the
            // reference may no longer be valid.
            const SampleResult planned = result;
            rotateAnimation->onFinish = [this, planned] { Swing(planned); };
        } else {
            // Clears the callback of an earlier plan, which would otherwise swing at the end of a
            // turn meant only for aiming.
            rotateAnimation->onFinish = nullptr;
        }
        rotateAnimation->Play();
    } else if (result.final) {
        Swing(result);
    }
}

// Stores the plan for Contact, lines the clubs up with the shot and starts the swing. The ball
// does not move here; that waits until ApplyForce has reported the contact.
void BotNoAvatar::Swing(const SampleResult& result) {
    GolfManager* manager = GolfManager::instance();
    Club* club = SelectedClub();
    ClubMovement* movement = SelectedMovement();
    if (manager == nullptr || !manager->ball || club == nullptr || movement == nullptr) {
        return;
    }
    remotePercentForce = result.percentForce;
    // The club stays disarmed while it is moved to the ball, so placing it cannot count as a
    // stroke.
    club->enableHit = false;
    hitVelocity = result.hitVelocity;
    hitBSpin = result.hitBSpin;
    hitError = result.hitError;
    _percentForce = result.percentForce;
    // The club swings along the planned line through the ball.
    if (clubSelector) {
        Vector3 line = Flat(hitVelocity);
        // A launch straight up or of zero length has no line on the ground, so the bot's own
        // forward is used instead.
        if (line.sqrMagnitude() <= 0.0f) {
            line = Flat(transform().forward());
        }
        Vector3 position = manager->ball->transform().position();
        position.y = clubSelector->transform().position().y;
        clubSelector->transform().SetPositionAndRotation(
            position, engine::Quaternion::LookRotation(line.normalized()));
    }
    // From here ApplyForce is accepted. It is set before the clip starts, so that a contact
    // reported early in it is not lost.
    shotArmed = true;
    movement->EndPrepare();
    movement->PlayHit(_percentForce);
    if (botCap) {
        botCap->OnStartShot();
    }
    // The club becomes live 0.05 seconds into the swing, not on its first frame.
    Invoke("_enableHit", 0.05f, [this] { _enableHit(); });
    // The stored shot is used up; without this the next turn would play it again instead of
    // planning.
    simulateShot = false;
    if (Sends()) {
        // The copies need only the strength for the animation, so velocity and spin are not sent.
        View()->RPC("_remotePlayHit", RpcTarget::Others, remotePercentForce);
    }
}

void BotNoAvatar::_enableHit() {
    if (Club* club = SelectedClub()) {
        club->Initialize();
        // Set last, so the club is armed whatever Initialize does to it.
        club->enableHit = true;
    }
}

// Only notes the contact; FixedUpdate carries it out, so the ball's position and velocity change
// within a physics step. Calls made while no shot is armed are dropped, and several before the
// next step count as one.
void BotNoAvatar::ApplyForce() {
    if (shotArmed) {
        hitOnNextPhysicsStep = true;
    }
}

void BotNoAvatar::FixedUpdate() {
    if (hitOnNextPhysicsStep) {
        Contact();
    }
}

// Launches the ball with the values planned in Swing instead of taking them from the club's
// collision, so the ball leaves on the line the planner chose.
void BotNoAvatar::Contact() {
    // Both flags are cleared before the checks, so a contact without a ball or club is used up as
    // well and is not tried again in each step.
    hitOnNextPhysicsStep = false;
    shotArmed = false;
    GolfManager* manager = GolfManager::instance();
    Club* club = SelectedClub();
    if (manager == nullptr || !manager->ball || club == nullptr) {
        return;
    }
    BallState& ball = *manager->ball;
    // Saved before the ball is moved, so the position kept is the one it was struck from.
    ball.SaveHitPosition();
    // Moves the ball ahead by one physics step, which takes it clear of the club: at 50 per second
    // and a step of 0.02 it goes 1 forward.
    ball.transform().SetPosition(ball.transform().position() +
                                 hitVelocity * engine::Time::fixedDeltaTime());
    if (auto* spin = ball.GetComponent<BallSpin>()) {
        spin->enableLift = club->enableLift;
        spin->bSpin = hitBSpin;
        spin->error = hitError;
    }
    if (engine::Rigidbody* body = ball.RigidBody()) {
        body->SetVelocity(hitVelocity);
    }
    // On a slope the step ahead can end below the ground, so the ball is lifted before it flies
    // on.
    if (ball.IsUnderTerrain()) {
        ball.SetUponTerrain();
    }
    // ApplyHit comes after the speed is set: a share of 0.75 and a maxSpeed of 40 give 30.
    club->speed = _percentForce * club->maxSpeed;
    club->ApplyHit(-1.0f);
    // Disarmed at once, so the rest of the swing cannot strike the ball a second time.
    club->enableHit = false;
    if (botCap) {
        botCap->OnClubHit();
    }
}

// The remote calls repeat the animation and the cap's look on a copy. They use the club last
// chosen there, so the master's choice has to arrive before them.
void BotNoAvatar::_remotePlayPrepare() {
    if (ClubMovement* movement = SelectedMovement()) {
        movement->PlayPrepare();
    }
    if (botCap) {
        botCap->OnReady();
    }
}

void BotNoAvatar::_remotePlaySetTheBall() {
    if (ClubMovement* movement = SelectedMovement()) {
        // No callback: the copy shows the movement but does not place the ball or go on with the
        // turn.
        movement->PlaySetTheBall(nullptr);
    }
}

void BotNoAvatar::_remotePlayHit(float percentForce) {
    if (ClubMovement* movement = SelectedMovement()) {
        // Ends the preparing pose first, in the same order as Swing does on the master.
        movement->EndPrepare();
        movement->PlayHit(percentForce);
    }
    if (botCap) {
        botCap->OnStartShot();
    }
}

// The planner is found in the scene and can outlive the bot, so a calculation still running is
// stopped here and does not go on for a bot that is gone.
void BotNoAvatar::OnDestroy() {
    if (trajectory && trajectory->IsCalculating()) {
        trajectory->CancelCalculation();
    }
}

}  // namespace Tarsel
