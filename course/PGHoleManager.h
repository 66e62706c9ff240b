#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ITriggerListener.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class Hole;
struct TerrainCell;

// The ordered holes of the putting green and of mini golf: places and drops the holes the
// generated green asks for, switches the played hole's camera, zone, flag lift and mark on and
// the others' off, and tells the game which hole is current.
class PGHoleManager : public engine::Component, public ITriggerListener {
public:
    std::vector<engine::Ref<Hole>> holes;  // the pool; index = hole id
    float holeOffset = 0.07f;
    int terrainLayer = -1;  // layers the drop ray may hit

    Hole* GetCurrentHole() const;
    int GetCurrentHoleIndex() const { return currentHole_; }
    Hole* GetNextHole() const;
    Hole* GetPreviousHole() const;
    // Null for an index outside the list.
    Hole* GetHole(int id) const;
    // Every hole hidden and moved out of the way to (0, 100, 0).
    void DeleteAllHoles();
    // Selects the game's first target hole; on the putting green it is also activated.
    void Initialize();
    // Clamped into the list; the hole becomes the game's current hole and its camera the game's
    // hole camera. Nothing on an empty list.
    void SelectHole(int index);
    // The hole whose camera, zone, flag lift and mark are on; a negative index turns them all off
    // and keeps the selection.
    void ActivateHole(int index);
    // The hole nearest the ball (least |dx| + |dz|, only holes in play) becomes the game's current
    // hole; the selection does not change.
    void SelectClosestHole();
    void NextHole();
    // The hole's flag takes the finished colour; indexes below 1 or past the list are ignored.
    void FinishHole(int index);
    // Drops the holes in play onto the terrain (setHeight) and readies their flags and cameras.
    void SetupHoles(bool setHeight, bool initializeFlags);
    void SetupCameras();
    // Puts hole `id` in play over the centre of a cell of the green whose transform is `offset`.
    void CreateHole(int id, const TerrainCell& cell, const engine::Transform& offset);
    // Rebuilds the list from the holes found in the scene, in id order.
    void SetCurrentSceneHoles();

    // A hole's camera zone: `go` is the notifier's data, the hole's own object.
    void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) override;
    void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) override;

    void OnDestroy() override { DeleteAllHoles(); }

private:
    int currentHole_ = 0;
};

}  // namespace Tarsel
