#pragma once

namespace engine {
class GraphicRaycaster;
}

namespace Tarsel {

// The blocking layer mask of a canvas raycaster, read and copied when the laser raycasters are
// added beside the standard ones: 0 is read and nothing written without a raycaster.
namespace GraphicRaycasterExtension {

int GetBlockingMask(const engine::GraphicRaycaster* raycaster);
void SetBlockingMask(engine::GraphicRaycaster* raycaster, int mask);

}  // namespace GraphicRaycasterExtension

}  // namespace Tarsel
