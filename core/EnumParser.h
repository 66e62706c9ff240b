#pragma once

#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Tarsel {

class EnumParser {
public:
    // A member of T by name (any letter case) or by the number of a defined member; otherwise an
    // error is logged and T's member "none" is returned.
    template <engine::NamedEnum T>
    static T ToEnum(std::string_view value) {
        if (auto parsed = engine::EnumParse<T>(value, true)) {
            return *parsed;
        }
        engine::Log::Error("[" + std::string(value) + "] is not a valid enum of type [" +
                           engine::EnumInfo<T>().fullName + "]");
        return NoneOf<T>();
    }
    template <engine::NamedEnum T>
    static T ToEnum(const char* value) {
        return ToEnum<T>(std::string_view(value != nullptr ? value : ""));
    }

private:
    template <engine::NamedEnum T>
    static T NoneOf() {
        if (auto none = engine::EnumParse<T>("none", true)) {
            return *none;
        }
        return T{};  // every enumeration parsed this way has a "none" member
    }
};

}  // namespace Tarsel
