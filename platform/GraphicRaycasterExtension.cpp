/*
 * Reads and writes a raycaster's blocking mask through a pointer that may be null; copying from
 * null to a real raycaster sets its mask to 0.
 */
#include "platform/GraphicRaycasterExtension.h"

#include "engine/ui/GraphicRaycaster.h"

namespace Tarsel::GraphicRaycasterExtension {

int GetBlockingMask(const engine::GraphicRaycaster* raycaster) {
    return raycaster != nullptr ? raycaster->blockingMask() : 0;
}

void SetBlockingMask(engine::GraphicRaycaster* raycaster, int mask) {
    if (raycaster != nullptr) {
        raycaster->SetBlockingMask(mask);
    }
}

}  // namespace Tarsel::GraphicRaycasterExtension
