#pragma once

#include <memory>

#include "lessons/ClassInfo.h"
#include "round/GameInfo.h"

namespace Tarsel {

class DownloadFromServer;

// A lesson game; lessons are never saved, so it has no JSON form of its own.
struct GameInfoLearning : GameInfo {
    ClassInfo classInfo;
    std::shared_ptr<DownloadFromServer> downloadedFromServer;
};

}  // namespace Tarsel
