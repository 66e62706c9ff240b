/*
 * Places the markers of the hole, the player and the balls on a flat map by turning world
 * positions into map positions. SetConfig supplies the scale and offset that WorldToMap uses, and
 * Initialize prepares markers, labels and colours for a game. Update then calls UpdateMap, which
 * asks GetBallObject for the ball that stands for a turn and passes its position through
 * SetSpritePos. GetPositionForLocalBall reads the marker back, so it is as fresh as the last
 * UpdateMap.
 */
#include "course/CourseMap.h"

#include "course/CourseMapConfig.h"
#include "course/CourseMapScaler.h"
#include "course/MapItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallMeasures.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

int NumPlayers(GolfManager& gm) {
    const GameInfo* game = gm.GetGameInfo();
    return game != nullptr ? game->numPlayers : 0;
}

}  // namespace

void CourseMap::SetConfig(const CourseMapConfig& cfg) {
    scale = cfg.scale;
    offset = cfg.offset;
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(cfg.mapSprite);
    }
    if (scaler) {
        scaler->maxScale = cfg.maxZoom;
    }
}

void CourseMap::Initialize() {
    if (scaler) {
        scaler->Initialize();
    }
    // Hidden before the manager is looked up, so without one the markers of an earlier game do not
    // stay on the map.
    for (const auto& ball : balls) {
        if (ball) {
            ball->gameObject().SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const int players = NumPlayers(*gm);
    for (int p = 0; p < players; ++p) {
        if (!gm->IsInGame(p) || !gm->turnManager) {
            continue;
        }
        if (static_cast<std::size_t>(p) < ballNicks.size() && ballNicks[p]) {
            ballNicks[p]->SetText(gm->turnManager->GetPlayerNickByTurn(p) + "'s ball");
        }
    }
    if (playerSprite && gm->turnManager) {
        if (auto* image = playerSprite->GetComponent<engine::Image>()) {
            if (const MapItem* local = BallAt(gm->turnManager->GetLocalPlayerTurn())) {
                image->SetColor(local->GetColor());
            }
        }
    }
}

MapItem* CourseMap::BallAt(int turn) const {
    if (turn < 0 || static_cast<std::size_t>(turn) >= balls.size()) {
        return nullptr;
    }
    return balls[static_cast<std::size_t>(turn)].get();
}

// With scale 2 and offset (10, 20), a world point at x 5, z 30 lands at (70, 10); height is
// dropped.
engine::Vector3 CourseMap::WorldToMap(const engine::Vector3& world) const {
    return {world.z * scale + offset.x, offset.y - world.x * scale, 0.0f};
}

// The points are in map units, so dividing by the scale gives metres: 50 units at scale 2 are 25.
// A scale of 0 gives 0 instead of a division by zero.
float CourseMap::GetDistance(const engine::Vector3& a, const engine::Vector3& b) const {
    return scale != 0.0f ? engine::Vector3::Distance(a, b) / scale : 0.0f;
}

void CourseMap::SetSpritePos(engine::SceneObject& sprite, const engine::Vector3& world) const {
    const engine::Vector3 p = WorldToMap(world);
    // The edges belong to the window: x 100 is shown and 100.5 is hidden. A hidden marker keeps
    // the local position it had.
    if (p.y > kHalfHeight || p.x < -kHalfWidth || p.x > kHalfWidth || p.y < -kHalfHeight) {
        sprite.SetActive(false);
        return;
    }
    sprite.SetActive(true);
    sprite.transform().SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
}

engine::SceneObject* CourseMap::GetBallObject(int turn, bool& isActive) const {
    isActive = false;
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return nullptr;
    }
    engine::SceneObject* object = nullptr;
    // Online, the manager's own ball stands for the seat whose turn it is, and the other seats are
    // looked up among the dummies. Offline that one ball serves every turn index.
    if (gm->IsMultiplayer() && gm->turnManager && turn != gm->turnManager->GetCurrentTurn()) {
        if (gm->turnManager->avatarBalls) {
            if (BallDummy* dummy = gm->turnManager->avatarBalls->GetDummy(turn)) {
                object = &dummy->gameObject();
            }
        }
    } else if (gm->ball) {
        object = &gm->ball->gameObject();
    }
    isActive = object != nullptr && object->activeInHierarchy();
    return object;
}

void CourseMap::UpdateMap() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        return;
    }
    if (holeSprite) {
        SetSpritePos(*holeSprite, gm->hole->transform().position());
    }
    if (playerSprite) {
        if (engine::Camera* head = engine::Camera::main()) {
            SetSpritePos(*playerSprite, head->transform().position());
        }
    }
    const int players = NumPlayers(*gm);
    const int current = gm->turnManager ? gm->turnManager->GetCurrentTurn() : 0;
    for (int p = 0; p < players; ++p) {
        MapItem* marker = BallAt(p);
        if (marker == nullptr) {
            continue;
        }
        bool active = false;
        engine::SceneObject* ball = gm->IsInGame(p) ? GetBallObject(p, active) : nullptr;
        // An absent player, a missing ball and an inactive one all end here, so a marker cannot
        // linger for a ball that is not shown.
        if (ball == nullptr || !active) {
            marker->gameObject().SetActive(false);
            continue;
        }
        SetSpritePos(marker->gameObject(), ball->transform().position());
        float height = 0.0f;
        // The ball's height above where it was struck, as the shot's measures give it.
        if (p == current && gm->ball && gm->ball->IsHit()) {
            if (const BallMeasures* measures = gm->ball->GetComponent<BallMeasures>()) {
                height = measures->GetBallHeight(true);
            }
        }
        // Balls other than the struck one of the current turn get 0, which clears the height of an
        // earlier shot.
        marker->SetHeight(height);
    }
}

engine::Vector3 CourseMap::GetPositionForLocalBall() const {
    GolfManager* gm = GolfManager::instance();
    const int local = gm != nullptr && gm->turnManager ? gm->turnManager->GetLocalPlayerTurn() : 0;
    if (const MapItem* marker = BallAt(local)) {
        bool active = false;
        GetBallObject(local, active);
        if (active) {
            return marker->transform().localPosition();
        }
    }
    // Without a shown ball the player marker stands in, and the map's origin when that is missing
    // too.
    return playerSprite ? playerSprite->transform().localPosition() : engine::Vector3::zero();
}

void CourseMap::Update() {
    UpdateMap();
}

}  // namespace Tarsel
