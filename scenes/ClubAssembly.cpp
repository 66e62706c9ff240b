/*
 * Builds a club, the hand that holds it, the models shown on it and the panel for the speed help.
 * BuildClubHand drives most of it: it calls BuildClub, which ends by calling EquipClub for the
 * club's values, moves the result under the floor guard, and then hangs the models on the club's
 * model part. The end of the club has to exist before the models, because their avatar colliders
 * look for it by name. EquipClub can be called again later to give the same object another club's
 * values.
 */
#include "scenes/ClubAssembly.h"

#include <utility>

#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/AvatarColliders.h"
#include "online/OnlinePlayerBase.h"
#include "platform/MaterialSelector.h"
#include "platform/NumberInput.h"
#include "platform/ObjectSelector.h"
#include "scenes/CourseLayers.h"
#include "shot/BallTarget.h"
#include "shot/Club.h"
#include "shot/ClubGrip.h"
#include "shot/ClubModelTable.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/Swing.h"

namespace Tarsel::Scenes {

namespace {
constexpr float kHeadSize = 0.05f;
constexpr const char* kNormalShotClip = "ClubHit";
constexpr const char* kGreatShotClip = "ClubHitGreat";
constexpr const char* kVeltroShotClip = "ClubHitVeltro";
constexpr int kSpeedHelpDots = 16;
constexpr int kClubTypes = 8;
// Types numbered below this one get an empty holder in BuildClubModels; this one and those after
// it get levels and set models.
constexpr int kFirstCourseType = static_cast<int>(ClubType::ClassicWood);

// The colliders another player's club shows: one in front of the face and one behind it, at the
// club's end; both off, and the switch disabled, until the club is another player's.
void AddAvatarColliders(engine::SceneObject& level, engine::Transform& clubEnd) {
    auto& colliders = level.AddComponent<AvatarColliders>();
    colliders.clubEnd = &clubEnd;
    // Each entry pairs the field to fill with its side. At unit scale the forwards box is centred
    // 0.05 along the level's negative right axis and reaches from 0.025 to 0.075, and the other
    // mirrors it, so a gap of 0.05 stays open around the club's end.
    const std::pair<engine::Ref<engine::SceneObject>*, float> sides[] = {
        {&colliders.colliderForwards, -1.0f}, {&colliders.colliderBackwards, 1.0f}};
    for (const auto& [slot, side] : sides) {
        engine::SceneObject& object = engine::SceneObject::Create(
            side < 0.0f ? "ColliderForwards" : "ColliderBackwards", level.transform());
        object.transform().SetPosition(clubEnd.position() +
                                       level.transform().right() * (side * kHeadSize));
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize(engine::Vector3(kHeadSize, kHeadSize, kHeadSize));
        object.AddComponent<AvatarCollider>();
        object.SetActive(false);
        *slot = &object;
    }
    colliders.SetEnabled(false);
}
}  // namespace

// The objects nest as container, Club, Model, ClubEnd. The Club object is switched off before its
// component is added, so the fields are filled before the component is first enabled by a caller.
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
    // The guard keeps the head's point out of the floor.
    club.floorTop = &end.transform();
    club.terrainMask = 1 << CourseLayers::kTerrain;
    club.normalShotClip = kNormalShotClip;
    club.greatShotClip = kGreatShotClip;
    club.veltroShotClip = kVeltroShotClip;
    // Last, because EquipClub moves the head through clubEnd and skips that step while the field
    // is unset.
    EquipClub(club, id);
    return club;
}

ClubSelector& BuildClubHand(engine::Transform& hand, ClubId id) {
    engine::SceneObject& selectorObject = engine::SceneObject::Create("Clubs", hand);
    auto& selector = selectorObject.AddComponent<ClubSelector>();
    selectorObject.AddComponent<ClubGripConfig>();
    engine::SceneObject& guardObject =
        engine::SceneObject::Create("ClubOffset", selectorObject.transform());
    auto& guard = guardObject.AddComponent<ClubOffset>();
    guard.clubSelector = &selector;
    guard.referenceOrigin = &selectorObject.transform();
    guard.floorLayerMask = 1 << CourseLayers::kTerrain;
    // The club is built under the hand, so its container field names the hand, and only then is
    // the object moved under the guard. The field keeps naming the hand after the move.
    Club& club = BuildClub(hand, id);
    club.gameObject().transform().SetParent(&guardObject.transform(), false);
    club.gameObject().AddComponent<ClubWindSound>();
    // The head's detector passes through the ring's volumes: a kinematic body makes its trigger
    // meet them.
    engine::SceneObject& head = club.clubEnd->gameObject();
    auto& body = head.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    head.AddComponent<SwingQuest>();
    // The ball is set on the ground under the head, where the marker shows it may be served.
    club.ballTarget = &engine::SceneObject::Create("BallTargetPoint", head.transform()).transform();
    auto& aim = club.gameObject().AddComponent<BallTarget>();
    aim.targetSprite = &engine::SceneObject::Create("AimMarker", club.gameObject().transform());
    aim.layerMask = 1 << CourseLayers::kTerrain;
    selector.club = &club;
    BuildClubModels(selector, *club.offsetTweak);
    // Set once the club and its models are in place. The club object itself is still inactive
    // here; the caller switches it on.
    selector.clubSelected = true;
    return selector;
}

void BuildClubModels(ClubSelector& selector, engine::Transform& model) {
    // The list is rebuilt in the order of the enum, so entry t is the holder of club type t. The
    // cast in the loop needs the types to run from 0 to 7 without gaps.
    selector.clubTypes.clear();
    for (int t = 0; t < kClubTypes; ++t) {
        const auto type = static_cast<ClubType>(t);
        engine::SceneObject& holder = engine::SceneObject::Create(engine::EnumName(type), model);
        selector.clubTypes.emplace_back(&holder);
        holder.SetActive(t == 0);
        if (t < kFirstCourseType) {
            continue;
        }
        // Course clubs: one object per level of the type, each selecting its set's model.
        auto& levels = holder.AddComponent<ObjectSelector>();
        for (std::string_view name : PlayerData::LevelNames(type)) {
            engine::SceneObject& level =
                engine::SceneObject::Create(std::string(name), holder.transform());
            auto& first = level.AddComponent<ObjectSelector>();
            engine::SceneObject& sets = engine::SceneObject::Create("Sets", level.transform());
            first.objects.emplace_back(&sets);
            auto& models = sets.AddComponent<ObjectSelector>();
            for (int s = 0; s < PlayerData::kClubSets; ++s) {
                engine::SceneObject& setModel = engine::SceneObject::Create(
                    engine::EnumName(static_cast<ClubLevel2>(s)), sets.transform());
                // Material 0 is the right-handed look, 1 the left-handed one.
                setModel.AddComponent<MaterialSelector>();
                setModel.SetActive(s == 0);
                models.objects.emplace_back(&setModel);
            }
            // The head's end when the models hang on a club, else the level's own place.
            engine::Transform* end = model.Find("ClubEnd");
            AddAvatarColliders(level, end != nullptr ? *end : level.transform());
            // Tested before the level is appended: the list is empty for the first level alone,
            // which is the one left visible.
            level.SetActive(levels.objects.empty());
            levels.objects.emplace_back(&level);
        }
    }
}

ClubSpeedBoost& BuildSpeedHelpPanel(engine::SceneObject& parent) {
    engine::SceneObject& panelObject =
        engine::SceneObject::Create("ClubSpeedBoost", parent.transform());
    auto& panel = panelObject.AddComponent<ClubSpeedBoost>();
    engine::SceneObject& barObject = engine::SceneObject::Create("Bar", panelObject.transform());
    auto& bar = barObject.AddComponent<SwingForceSelector>();
    bar.maxValue = static_cast<float>(ClubSpeedBoostData::kMaxBoost);
    for (int i = 0; i < kSpeedHelpDots; ++i) {
        bar.dots.emplace_back(
            &engine::SceneObject::Create("Dot" + std::to_string(i), barObject.transform())
                 .AddComponent<engine::Image>());
    }
    bar.txtValue =
        &engine::SceneObject::Create("Value", barObject.transform()).AddComponent<engine::Text>();
    panel.bar = &bar;
    engine::SceneObject& numberObject =
        engine::SceneObject::Create("Number", panelObject.transform());
    auto& input = numberObject.AddComponent<NumberInput>();
    // The panel sets the field's value from the stored percentages; the field never sets itself.
    input.updateOnStart = false;
    input.format = "0";
    input.min = 0.0f;
    input.max = 160.0f;
    input.increment = 1.0f;
    input.txtValue = &engine::SceneObject::Create("Value", numberObject.transform())
                          .AddComponent<engine::Text>();
    // The listener checks both references before it passes the changed field on to the panel.
    engine::Ref<ClubSpeedBoost> owner = &panel;
    engine::Ref<NumberInput> field = &input;
    input.OnValueChanged.AddListener([owner, field] {
        if (owner && field) {
            owner->OnChangeValue(*field);
        }
    });
    panel.numberInput = &input;
    panel.txtNumber = &engine::SceneObject::Create("NumberText", panelObject.transform())
                           .AddComponent<engine::Text>();
    engine::SceneObject& realSpeed =
        engine::SceneObject::Create("SetRealSpeed", panelObject.transform());
    // Capturing the reference binds the component itself, not this function's local name, so the
    // call works after the function returns. It needs the panel to live as long as the button,
    // which sits under the panel's object.
    realSpeed.AddComponent<engine::Button>().onClick.AddListener(
        [&panel] { panel.OnSetRealSpeedClicked(); });
    panel.btnSetRealSpeed = &realSpeed;
    engine::SceneObject& restore =
        engine::SceneObject::Create("RestoreBoost", panelObject.transform());
    restore.AddComponent<engine::Button>().onClick.AddListener(
        [&panel] { panel.OnRestoreBoostClicked(); });
    panel.btnRestoreBoost = &restore;
    // Shown once a game in the aerodynamic model has a club in hand.
    panelObject.SetActive(false);
    return panel;
}

void EquipClub(Club& club, ClubId id) {
    // The values go in first, because the head is placed from scaleRef, which is read afterwards:
    // a scaleRef of 1.1 puts the head 1.1 along the model's own z axis.
    ClubModelTable::ApplyTo(club, id);
    if (club.clubEnd) {
        club.clubEnd->SetLocalPosition(engine::Vector3(0.0f, 0.0f, club.scaleRef));
    }
}

}  // namespace Tarsel::Scenes
