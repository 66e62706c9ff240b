#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/RandomGetList.h"
#include "presentation/StateMachine.h"

namespace Tarsel {

class SoundSM;

// A pool of spoken or audience lines, by clip name (empty: nothing to say).
using ClipPool = RandomGetList<std::string>;

// One commentary state: a shared data asset that the director enters. Its clip lists and values
// come from the commentary's data files; the lists keep their field names as keys.
class SoundSMState : public StateMachineState<SoundSM> {
public:
    bool _initialized = false;
    std::map<std::string, std::vector<std::string>, std::less<>> clipLists;

    void OnStartState() override;
    void OnExitState() override {}
    virtual bool NeedInitialization() { return !_initialized; }
    virtual void Initialize() { _initialized = true; }
    virtual void OnNextHole() {}
    virtual void OnSecondsPassed() {}
    virtual void OnClubHit() {}
    virtual void OnPlaceBall() {}
    virtual void OnStopBall() {}
    virtual void OnClubSelected() {}
    virtual void OnNextTurn();
    virtual void OnEntersZone() {}
    virtual void OnExitsZone() {}
    virtual void OnAudioFinished() {}
    virtual void OnBallBounces() {}
    virtual void OnPhysicsStep() {}

    // Reads the state's own values from its data file (names as the fields); unknown names are
    // left to the caller to report.
    virtual bool SetValue(std::string_view field, float value);
    virtual bool SetRange(std::string_view field, float low, float high);
    virtual bool SetLink(std::string_view field, SoundSMState* state);
    // A single line (`_longSecondShot`, `_superShot`...).
    virtual bool SetClip(std::string_view field, const std::string& clip);

    void PlayNarrator(ClipPool& pool, bool force, bool useRandom);
    void PlayCommentator(ClipPool& pool, bool force, bool useRandom);
    void PlayAudience(ClipPool& pool, bool force, bool useRandom, bool loop);

protected:
    ClipPool Pool(std::string_view list) const;
    std::string Draw(ClipPool& pool, bool useRandom);
    SoundSM* Director() const { return stateMachine(); }
};

// A distance range in metres, both bounds inclusive.
struct DistanceRange {
    float x = 0.0f;
    float y = 0.0f;
    bool Contains(float d) const { return d >= x && d <= y; }
};

}  // namespace Tarsel
