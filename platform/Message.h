#pragma once

#include <string>

namespace Tarsel {

// The outcome of a platform-service call (`Message<>`), and the same with a value (`Message<T>`).
template <class T = void>
struct Message;

template <>
struct Message<void> {
    bool OK = true;
    int errorCode = 0;
    std::string errorMessage;
};

template <class T>
struct Message : Message<void> {
    T data{};
};

}  // namespace Tarsel
