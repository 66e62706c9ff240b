#include "course/CourseMapScaler.h"

#include "round/GolfManager.h"

namespace Tarsel {

void CourseMapScaler::Zoom() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsMainMenu()) {
        return;
    }
    zooming = true;
}

}  // namespace Tarsel
