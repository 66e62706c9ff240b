/*
 * Keeps the stroke's camera states as JSON texts and turns them into a library of linked states. A
 * club hit leads from Address to Flight; nearness to the ground, the descent, going out or a
 * stopped ball leads on to Landing. From each of the three, a placed ball, a next stroke or a next
 * turn leads to Address.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "presentation/CameraSMState.h"

namespace Tarsel {

namespace {

// The broadcast director of a stroke: behind the player at address, chasing the ball through
// its flight, and from ahead of
// the landing spot, toward the hole, looking back at the ball as it comes down and rolls.
const std::vector<std::pair<std::string, std::string>>& AuthoredStates() {
    // Each pair is a state's name and its text. The link values must match these names exactly, so
    // renaming a state means changing every link to it: Landing is named by four links in Flight,
    // Address by three in each state.
    static const std::vector<std::pair<std::string, std::string>> states = {
        {"Address", R"({
            "shot": {
                "fromReferences": ["player"],
                "fromOffset": {"x": 1.5, "y": 2.5, "z": -5},
                "toReferences": ["hole"],
                "initialZoom": 133.33
            },
            "onClubHit": "Flight",
            "onPlaceBall": "Address",
            "onNextStroke": "Address",
            "onNextTurn": "Address"
        })"},
        {"Flight", R"({
            "shot": {
                "fromReferences": ["ball"],
                "ballDirection": true,
                "alwaysUpdatingRef": true,
                "fromOffset": {"x": 2, "y": 3, "z": -12},
                "fromSmoothness": 0.25,
                "toReferences": ["ball"],
                "toSmoothness": 0.05,
                "initialZoom": 133.33
            },
            "minTimeToChange": 0.5,
            "groundDistance": 3,
            "heightProportionToChange": 0.35,
            "onBallCloseToGround": "Landing",
            "onDescendProportion": "Landing",
            "onOut": "Landing",
            "onStopBall": "Landing",
            "onPlaceBall": "Address",
            "onNextStroke": "Address",
            "onNextTurn": "Address"
        })"},
        {"Landing", R"({
            "shot": {
                "fromReferences": ["ball"],
                "toReferences": ["hole"],
                "fixedReference": true,
                "fromOffset": {"x": 10, "y": 4, "z": 25},
                "postLookAt": true,
                "initialZoom": 100
            },
            "onPlaceBall": "Address",
            "onNextStroke": "Address",
            "onNextTurn": "Address"
        })"},
    };
    return states;
}

}  // namespace

// The texts are built once and shared, but each call fills a new library, so a flag such as
// `_startOnGreen` set on one library's state does not show in another's.
std::shared_ptr<CameraStates> LoadGameCameraStates() {
    auto library = std::make_shared<CameraStates>();
    LoadCameraStates(*library, AuthoredStates());
    return library;
}

}  // namespace Tarsel
