#pragma once

namespace engine {

// One running game. (Filled in with the kernel.)
class World {
public:
    static World* TryCurrent();
};

}  // namespace engine
