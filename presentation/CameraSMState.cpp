/*
 * Implements the reactions of a camera shot state and fills a library of such states from JSON
 * texts. During play an event method picks one of the state's links, and Go hands the target to
 * the state machine. Loading takes two passes: first a named state is added for each text that
 * parses to an object, then FieldReader copies the members into it, so a link can name a state
 * that comes later in the list. Faulty input is reported to the library and loading goes on with
 * the rest.
 */
#include "presentation/CameraSMState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/net/Json.h"
#include "engine/render/Camera.h"
#include "presentation/CameraSM.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

// Does nothing when the state has no machine yet or the machine's object carries no camera
// component.
void CameraSMState::OnStartState() {
    if (CameraSM* machine = stateMachine()) {
        if (auto* camera = machine->gameObject().GetComponent<engine::Camera>()) {
            camera->SetEnabled(true);
        }
    }
}

SerializableCameraSMState::SerializableCameraSMState(const CameraSMState& state)
    : s(state.shot), stc(state.secondsToChange) {}

// Takes over just the shot and its duration; the links and the other limits keep their loaded
// values.
void CameraSMState::ApplyRemoteConfig(const SerializableCameraSMState& record) {
    shot = record.s;
    secondsToChange = record.stc;
}

// Works on the same component as OnStartState, because the states of one machine share its object.
// For the camera to stay on across a change, the old state's exit has to run before the new
// state's start.
void CameraSMState::OnExitState() {
    if (CameraSM* machine = stateMachine()) {
        if (auto* camera = machine->gameObject().GetComponent<engine::Camera>()) {
            camera->SetEnabled(false);
        }
    }
}

void CameraSMState::Go(CameraSMState* target) {
    // An event without a link ends here and leaves the current state running, so the event methods
    // can pass their link on untested.
    if (target == nullptr) {
        return;
    }
    CameraSM* machine = stateMachine();
    // The target may never have been current before; without this its own methods would not find
    // the machine.
    target->SetStateMachine(machine);
    if (machine != nullptr) {
        machine->ChangeState(target);
    }
}

void CameraSMState::OnClubHit() {
    GolfManager* gm = GolfManager::instance();
    // Noted at the moment of the hit, before the state changes, since OnGreen lets its link
    // through only for a shot that began on the green.
    _startOnGreen = gm != nullptr && gm->ball && gm->ball->IsAtGreen();
    Go(onClubHit);
}

void CameraSMState::OnStopBall() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    // The order sets the priority: out of course, then bunker, then hole. A case counts only if
    // its link is set, so a ball in a bunker with no onBunker link normally ends up at onStopBall.
    if (ball != nullptr && ball->IsOutOfCourse() && onOut != nullptr) {
        Go(onOut);
    } else if (ball != nullptr && ball->IsAtBunker() && onBunker != nullptr) {
        Go(onBunker);
    } else if (ball != nullptr && ball->IsAtHole() && onHole != nullptr) {
        Go(onHole);
    } else {
        Go(onStopBall);
    }
}

void CameraSMState::OnGreen() {
    if (_startOnGreen) {
        Go(onGreen);
    }
}

const std::vector<std::pair<std::string_view, CameraSMState * CameraSMState::*>>&
CameraSMState::Links() {
    using S = CameraSMState;
    // Pairs each JSON key with the member it fills, and ReadState walks the table to read the
    // links. A link missing from it would not be loaded, and its key would be reported as unknown.
    // Built once, on first use.
    static const std::vector<std::pair<std::string_view, CameraSMState* CameraSMState::*>> links = {
        {"onClubHit", &S::onClubHit},
        {"onPlaceBall", &S::onPlaceBall},
        {"onStopBall", &S::onStopBall},
        {"onClubSelected", &S::onClubSelected},
        {"onNextTurn", &S::onNextTurn},
        {"onSecondsPassed", &S::onSecondsPassed},
        {"onNextStroke", &S::onNextStroke},
        {"onBallBounces", &S::onBallBounces},
        {"onLessDistanceToHole", &S::onLessDistanceToHole},
        {"onMoreDistanceToHole", &S::onMoreDistanceToHole},
        {"onCloserPredictedDistance", &S::onCloserPredictedDistance},
        {"onAngleToHole", &S::onAngleToHole},
        {"onOut", &S::onOut},
        {"onLateral", &S::onLateral},
        {"onGettingFurther", &S::onGettingFurther},
        {"onBallCloseToGround", &S::onBallCloseToGround},
        {"onGoingOut", &S::onGoingOut},
        {"onGoingToBunker", &S::onGoingToBunker},
        {"onBunker", &S::onBunker},
        {"onGreen", &S::onGreen},
        {"onOutsideGreen", &S::onOutsideGreen},
        {"onHole", &S::onHole},
        {"onDescendProportion", &S::onDescendProportion},
        {"onSlowEnough", &S::onSlowEnough},
        {"onCameraFurther", &S::onCameraFurther},
        {"onCameraTooClose", &S::onCameraTooClose},
        {"onHighBall", &S::onHighBall},
        {"onGreenBunker", &S::onGreenBunker},
        {"onGreenLimits", &S::onGreenLimits},
        {"onBallFalling", &S::onBallFalling}};
    return links;
}

namespace {

using engine::Json;

// Reads the members of one JSON object into fields, reporting what does not fit.
class FieldReader {
public:
    // Keeps references to the object and the library, so both have to outlive the reader; the
    // owner's name is its own copy and serves for messages.
    FieldReader(const Json& object, std::string owner, CameraStates& library)
        : object_(object), owner_(std::move(owner)), library_(library) {}

    // A missing key leaves `out` at the value it already has, which is how defaults survive. A
    // value of the wrong type does the same but is reported. The other readers follow this rule
    // too.
    template <class T>
    void Number(std::string_view key, T& out) {
        const Json* v = Member(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_number()) {
            Wrong(key, "a number");
            return;
        }
        out = v->get<T>();
    }
    void Bool(std::string_view key, bool& out) {
        const Json* v = Member(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_boolean()) {
            Wrong(key, "true or false");
            return;
        }
        out = v->get<bool>();
    }
    void Vector(std::string_view key, engine::Vector3& out) {
        const Json* v = Member(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_object()) {
            Wrong(key, "a vector {x, y, z}");
            return;
        }
        // Collected apart, so that a bad axis leaves `out` untouched as a whole. An axis that is
        // not given takes the value of a fresh Vector3, not the one `out` had: {"y": 2} also
        // replaces x and z.
        engine::Vector3 read;
        for (auto [axis, field] : {std::pair{"x", &read.x}, {"y", &read.y}, {"z", &read.z}}) {
            auto it = v->find(axis);
            if (it == v->end()) {
                continue;
            }
            if (!it->is_number()) {
                Wrong(key, "a vector of numbers");
                return;
            }
            *field = it->get<float>();
        }
        out = read;
    }
    void References(std::string_view key, std::vector<PositionReference>& out) {
        const Json* v = Member(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array()) {
            Wrong(key, "a list of reference names");
            return;
        }
        std::vector<PositionReference> read;
        for (const Json& item : *v) {
            // Stays empty both for an item that is no string and for a name that does not parse,
            // so one test covers the two. A single bad item rejects the whole list, and `out`
            // keeps its old one.
            std::optional<PositionReference> ref;
            if (item.is_string()) {
                ref = engine::EnumParse<PositionReference>(item.get<std::string>(), false);
            }
            if (!ref) {
                Wrong(key, "a list of reference names");
                return;
            }
            read.push_back(*ref);
        }
        out = std::move(read);
    }
    void Link(std::string_view key, CameraSMState*& out) {
        const Json* v = Member(key);
        // An explicit null is accepted as "no link" and, unlike for the other kinds of field, is
        // not reported.
        if (v == nullptr || v->is_null()) {
            return;
        }
        if (!v->is_string()) {
            Wrong(key, "a state name");
            return;
        }
        // Looks the name up in the library, which is why the states are added before any fields
        // are read.
        out = library_.Resolve(owner_, key, v->get<std::string>());
    }
    // Marks a key as expected without reading it, for a member that is handled outside this
    // reader.
    void Known(std::string_view key) { seen_.emplace_back(key); }
    // Members nobody asked for: a misspelt field would otherwise be dropped without a word.
    void ReportUnknown() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) {
                library_.Report("State asset \"" + owner_ + "\" has an unknown field \"" +
                                it.key() + "\"");
            }
        }
    }

private:
    const Json* Member(std::string_view key) {
        // Noted before the lookup, so a key counts as asked for even if it is absent or has the
        // wrong type. ReportUnknown therefore has to come after the last read.
        seen_.emplace_back(key);
        auto it = object_.find(std::string(key));
        return it == object_.end() ? nullptr : &*it;
    }
    void Wrong(std::string_view key, std::string_view expected) {
        library_.Report("State asset \"" + owner_ + "\": " + std::string(key) + " must be " +
                        std::string(expected));
    }

    const Json& object_;
    std::string owner_;
    CameraStates& library_;
    std::vector<std::string> seen_;
};

// A new field of the shot needs its line here, above ReportUnknown; without it the value is
// ignored and the key reported as unknown.
void ReadShot(FieldReader& r, CameraShot& s) {
    r.Bool("previousFrom", s.previousFrom);
    r.Bool("fixedReference", s.fixedReference);
    r.Bool("alwaysUpdatingRef", s.alwaysUpdatingRef);
    r.References("fromReferences", s.fromReferences);
    r.Vector("fromOffset", s.fromOffset);
    r.Bool("movingFrom", s.movingFrom);
    r.Number("fromMovementDuration", s.fromMovementDuration);
    r.Number("fromSmoothness", s.fromSmoothness);
    r.References("endFromReferences", s.endFromReferences);
    r.Vector("endFromOffset", s.endFromOffset);
    r.Bool("offsetProportionalToDistance", s.offsetProportionalToDistance);
    r.Bool("endOffsetProportionalToDistance", s.endOffsetProportionalToDistance);
    r.Bool("checkFairway", s.checkFairway);
    r.Number("ratioOffsetDistance", s.ratioOffsetDistance);
    r.Bool("noOut", s.noOut);
    r.Bool("previousTo", s.previousTo);
    r.Bool("postLookAt", s.postLookAt);
    r.Bool("ballDirection", s.ballDirection);
    r.Bool("limitedToRotation", s.limitedToRotation);
    r.References("toReferences", s.toReferences);
    r.Vector("toOffset", s.toOffset);
    r.Bool("movingTo", s.movingTo);
    r.Number("toMovementDuration", s.toMovementDuration);
    r.Number("toSmoothness", s.toSmoothness);
    r.References("endToReferences", s.endToReferences);
    r.Vector("endToOffset", s.endToOffset);
    r.Bool("endBallDirection", s.endBallDirection);
    r.Number("maxRotation", s.maxRotation);
    r.Bool("previousZoom", s.previousZoom);
    r.Number("initialZoom", s.initialZoom);
    r.Number("endZoom", s.endZoom);
    r.Number("zoomChangeDuration", s.zoomChangeDuration);
    r.Bool("zoomRelativeToTargetDistance", s.zoomRelativeToTargetDistance);
    r.Bool("zoomRelativeToTargetDifference", s.zoomRelativeToTargetDifference);
    r.Number("zoomFactor", s.zoomFactor);
    r.Number("initialAngle", s.initialAngle);
    r.Number("endAngle", s.endAngle);
    r.Number("angleChangeTime", s.angleChangeTime);
    r.ReportUnknown();
}

void ReadState(FieldReader& r, const Json& object, CameraSMState& state, CameraStates& library) {
    auto shot = object.find("shot");
    if (shot != object.end()) {
        if (shot->is_object()) {
            // The nested object gets a reader of its own, so its keys are checked separately from
            // the state's. Messages name it with a suffix: for a state "Tee" the owner is
            // "Tee.shot".
            FieldReader shotReader(*shot, state.name + ".shot", library);
            ReadShot(shotReader, state.shot);
        } else {
            library.Report("State asset \"" + state.name + "\": shot must be an object");
        }
    }
    r.Number("secondsToChange", state.secondsToChange);
    r.Number("distanceToChange", state.distanceToChange);
    r.Number("angleToChange", state.angleToChange);
    r.Number("maxSpeedToChange", state.maxSpeedToChange);
    r.Number("minSpeedToChange", state.minSpeedToChange);
    r.Number("groundDistance", state.groundDistance);
    r.Number("heightProportionToChange", state.heightProportionToChange);
    r.Number("heightProportionAddVaraibility", state.heightProportionAddVaraibility);
    r.Number("slowBallSpeedToChange", state.slowBallSpeedToChange);
    r.Number("minTimeToChange", state.minTimeToChange);
    r.Number("heightDistanceFactor", state.heightDistanceFactor);
    r.Number("heightLimit", state.heightLimit);
    r.Bool("useCameraPivot", state.useCameraPivot);
    // The keys come from the table in Links, so a link added there is read here without further
    // change.
    for (const auto& [key, field] : CameraSMState::Links()) {
        r.Link(key, state.*field);
    }
    // The shot was fetched with find and not through `r`; unless it is marked, ReportUnknown would
    // complain about it in each state that has one.
    r.Known("shot");
    r.ReportUnknown();
}

}  // namespace

void LoadCameraStates(CameraStates& library,
                      const std::vector<std::pair<std::string, std::string>>& texts) {
    // Holds the states' addresses while further states are added, so the library has to keep a
    // state in place once Add has returned it.
    std::vector<std::pair<CameraSMState*, Json>> parsed;
    for (const auto& [name, text] : texts) {
        engine::ParsedJson json = engine::ParseJson(text);
        if (!json) {
            library.Report("State asset \"" + name + "\" did not load: " + json.error);
            continue;
        }
        if (!json.value.is_object()) {
            library.Report("State asset \"" + name + "\" did not load: not a JSON object");
            continue;
        }
        // Without a state from Add the text is dropped, and the second pass does not see it.
        if (CameraSMState* state = library.Add(name)) {
            parsed.emplace_back(state, std::move(json.value));
        }
    }
    // Starts only when all names are in the library, so two states can link to each other whatever
    // their order. The reader refers to the JSON object held in `parsed`, which lives until the
    // loop is done.
    for (auto& [state, object] : parsed) {
        FieldReader reader(object, state->name, library);
        ReadState(reader, object, *state, library);
    }
}

void LoadCameraStateFolder(CameraStates& library, const std::string& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Given the error code, a folder that cannot be opened yields no entries and is reported below
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The extension is compared exactly, so a file ending in ".JSON" is passed over, as are
        // subfolders.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        library.Report("Camera state folder \"" + folder + "\" did not load: " + error.message());
        return;
    }
    // The order of a directory listing is not specified. Sorting gives the same order of states
    // and messages for the same set of files.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that did not open leaves the stream failed; it is reported and the remaining
        // files still load.
        if (!in) {
            library.Report("State asset \"" + path.stem().string() + "\" did not load: unreadable");
            continue;
        }
        // The file name without its extension becomes the state's name, the one links use:
        // "Tee.json" is reached as "Tee". Renaming a file therefore breaks the links that point to
        // it.
        texts.emplace_back(path.stem().string(), text.str());
    }
    LoadCameraStates(library, texts);
}

}  // namespace Tarsel
