#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace Tarsel {

// One club set of the configurator: its name and its picture of each club, by ClubId.
class ClubSetInfo : public engine::Component {
public:
    std::string clubSetName;
    std::vector<std::shared_ptr<engine::Texture>> sprites;
};

}  // namespace Tarsel
