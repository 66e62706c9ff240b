#pragma once

#include <string>

namespace Tarsel {

// A logging facade kept switched off: its calls do nothing.
class Deb {
public:
    static void Log(const std::string& /*txt*/) {}
    static void Error(const std::string& /*txt*/) {}
    static void Warning(const std::string& /*txt*/) {}
};

}  // namespace Tarsel
