#include "course/CourseMap.h"

#include "course/CourseMapConfig.h"
#include "course/CourseMapScaler.h"

namespace Tarsel {

void CourseMap::Initialize() {
    if (scaler) {
        scaler->zooming = false;
    }
    initialized = true;
}

void CourseMap::SetConfig(const CourseMapConfig& cfg) {
    scale = cfg.scale;
    offset = cfg.offset;
    maxZoom = cfg.maxZoom;
}

}  // namespace Tarsel
