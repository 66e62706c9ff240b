#pragma once

#include <memory>
#include <string_view>

#include "engine/core/ClassRegistry.h"

namespace Tarsel {

class Reflection {
public:
    // A new object of the class named `className` ("Namespace.Class"), as a T. Only classes
    // registered with ENGINE_REGISTER_CLASS can be created, so a name sent by a service can pick
    // among those alone. Throws engine::ClassNotFoundError for an unknown name and
    // std::bad_cast when the class is not a T.
    template <class T>
    static std::unique_ptr<T> Instantiate(std::string_view className) {
        return engine::ClassRegistry::Create<T>(className);
    }
};

}  // namespace Tarsel
