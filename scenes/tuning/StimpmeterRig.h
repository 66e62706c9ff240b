#pragma once

namespace engine {
class Scene;
}

namespace Tarsel {
class Stimpmeter;
}

namespace Tarsel::Scenes {

// The green-speed rig of the tuning tools: a flat green along +x from the origin, a ramp behind
// it, the game's played ball at the top of the ramp in stimpmeter mode, the distance readout.
Stimpmeter& BuildStimpmeterRig(engine::Scene& scene);

}  // namespace Tarsel::Scenes
