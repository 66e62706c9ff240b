#include "scenes/ClubAssembly.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/CourseLayers.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"

namespace Tarsel::Scenes {

namespace {
constexpr float kHeadSize = 0.05f;
constexpr const char* kNormalShotClip = "ShotNormal";
constexpr const char* kGreatShotClip = "ShotGreat";
constexpr const char* kVeltroShotClip = "ShotVeltro";
}  // namespace

Club& BuildClub(engine::Transform& container, ClubId id) {
    engine::SceneObject& clubObject = engine::SceneObject::Create("Club", container);
    engine::SceneObject& model = engine::SceneObject::Create("Model", clubObject.transform());
    engine::SceneObject& end = engine::SceneObject::Create("ClubEnd", model.transform());
    auto& headCollider = end.AddComponent<engine::BoxCollider>();
    headCollider.SetIsTrigger(true);
    headCollider.SetSize(engine::Vector3(kHeadSize, kHeadSize, kHeadSize));
    clubObject.SetActive(false);
    auto& club = clubObject.AddComponent<Club>();
    club.container = &container;
    club.offsetTweak = &model.transform();
    club.clubEnd = &end.transform();
    club.headCollider = &headCollider;
    club.terrainMask = 1 << CourseLayers::kTerrain;
    club.normalShotClip = kNormalShotClip;
    club.greatShotClip = kGreatShotClip;
    club.veltroShotClip = kVeltroShotClip;
    EquipClub(club, id);
    return club;
}

void EquipClub(Club& club, ClubId id) {
    ClubModelTable::ApplyTo(club, id);
    if (club.clubEnd) {
        club.clubEnd->SetLocalPosition(engine::Vector3(0.0f, 0.0f, club.scaleRef));
    }
}

}  // namespace Tarsel::Scenes
