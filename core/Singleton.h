#pragma once

namespace Tarsel {

// One lazily created object of T for the whole process, safe to reach from any thread (the
// language guarantees a single initialisation of a function-local static). It holds no game
// state: game code keeps its statics per world.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Tarsel
