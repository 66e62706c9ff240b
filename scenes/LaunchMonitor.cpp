/*
 * Builds the launch monitor's object tree and stores the address of every part in one ShotDetails
 * component, which is returned. The number boxes are made in a single loop whose index ties
 * together the name, the box and its two texts; four of them go into slots of the minimal layout
 * and the rest straight under the extended one. The speed and apex labels and the guide lines are
 * created without a parent, so they do not follow the panel's position or visibility.
 */
#include "scenes/LaunchMonitor.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "scenes/CourseLayers.h"
#include "shot/ShotDetails.h"
#include "shot/ShotResultGuideLines.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// The order must follow the box indices of ShotDetails, because the build loop uses one index for
// both. The array's size is fixed by kBoxCount: a missing name would leave a null pointer, which
// cannot be appended to a string.
constexpr std::array<const char*, ShotDetails::kBoxCount> kBoxNames{
    "ClubSpeed",    "AttackAngle", "DynamicLoft", "FaceToPath", "SpinLoft",
    "BallSpeed",    "LaunchAngle", "SpinRate",    "SpinAxis",   "SmashFactor",
    "LandingAngle", "Apex",        "Carry",       "Total",      "Curve"};

// Picks the boxes that start in the minimal layout. It must accept exactly as many as there are
// minimal slots, as the build loop takes a new slot for each one.
bool Minimal(std::size_t box) {
    return box == ShotDetails::BallSpeed || box == ShotDetails::Apex || box == ShotDetails::Carry ||
           box == ShotDetails::Total;
}

}  // namespace

ShotDetails& BuildShotDetails(SceneObject& panel) {
    SceneObject& root = Child(panel, "ShotDetails");
    auto& details = root.AddComponent<ShotDetails>();
    SceneObject& minimal = Child(root, "Minimal");
    SceneObject& extended = Child(root, "Extended");
    extended.SetActive(false);
    details.minimalContainer = &minimal;
    details.extendedContainer = &extended;
    details.slotMinBallSpeed = &Child(minimal, "SlotBallSpeed").transform();
    details.slotMinApex = &Child(minimal, "SlotApex").transform();
    details.slotMinCarry = &Child(minimal, "SlotCarry").transform();
    details.slotMinTotal = &Child(minimal, "SlotTotal").transform();
    // The same four values have slots in the extended layout too, but these are empty after the
    // build.
    details.slotExtBallSpeed = &Child(extended, "SlotBallSpeed").transform();
    details.slotExtApex = &Child(extended, "SlotApex").transform();
    details.slotExtCarry = &Child(extended, "SlotCarry").transform();
    details.slotExtTotal = &Child(extended, "SlotTotal").transform();
    // Listed in rising box order, since the loop hands out slots in the order it meets the boxes.
    // Going by kBoxNames, positions 5, 11, 12 and 13 take slots 0, 1, 2 and 3; swapping two
    // entries here would put a number in the wrong slot.
    const std::array<SceneObject*, 4> minimalSlots{
        &details.slotMinBallSpeed->gameObject(), &details.slotMinApex->gameObject(),
        &details.slotMinCarry->gameObject(), &details.slotMinTotal->gameObject()};
    std::size_t minimalIndex = 0;
    for (std::size_t box = 0; box < ShotDetails::kBoxCount; ++box) {
        SceneObject& parent = Minimal(box) ? *minimalSlots[minimalIndex++] : extended;
        SceneObject& object = Child(parent, std::string("Box") + kBoxNames[box]);
        details.boxes[box] = &object;
        details.texts[box] = &Child(object, "Text").AddComponent<engine::Text>();
        details.graphicTexts[box] = &Child(object, "Graphic").AddComponent<engine::Text>();
        // Each box starts hidden on its own, so showing a layout does not by itself show its
        // numbers.
        object.SetActive(false);
    }
    SceneObject& labelSpeed = SceneObject::Create("LabelBallSpeed");
    details.labelBallSpeed = &labelSpeed;
    details.txtLabelBallSpeed = &labelSpeed.AddComponent<engine::Text>();
    labelSpeed.SetActive(false);
    SceneObject& labelApex = SceneObject::Create("LabelApex");
    details.labelApex = &labelApex;
    details.txtLabelApex = &labelApex.AddComponent<engine::Text>();
    labelApex.SetActive(false);
    // Each pair holds the address of a pointer in details and the name of the object to make, so
    // the loop can fill five different fields with the same steps.
    for (auto [slot, name] : {std::pair{&details.iconKVQ, "IconKVQ"},
                              std::pair{&details.buttonMoreInfo, "ButtonMoreInfo"},
                              std::pair{&details.buttonLessInfo, "ButtonLessInfo"},
                              std::pair{&details.infoNoRLXOtherPlayer, "InfoOtherPlayer"},
                              std::pair{&details.infoNoRLXLocalPlayer, "InfoLocalPlayer"}}) {
        SceneObject& object = Child(root, name);
        object.SetActive(false);
        *slot = &object;
    }

    SceneObject& lines = SceneObject::Create("ShotResultGuideLines");
    auto& guide = lines.AddComponent<ShotResultGuideLines>();
    guide.terrainMask = 1 << CourseLayers::kTerrain;
    // Lifted 0.01 so that the lines do not lie level with the ground.
    guide.offset = engine::Vector3(0.0f, 0.01f, 0.0f);
    guide.clubPath = &Child(lines, "ClubPath").transform();
    guide.faceDir = &Child(lines, "FaceDirection").transform();
    guide.lowestPoint = &Child(lines, "LowestPoint").transform();
    // The three markers are children, so this one call hides them as well.
    lines.SetActive(false);
    details.guideLines = &guide;
    return details;
}

}  // namespace Tarsel::Scenes
