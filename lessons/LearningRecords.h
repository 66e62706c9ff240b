#pragma once

#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// One entry of the lesson list.
struct Classes {
    std::string classname;
};
ENGINE_RECORD(Classes, classname);

struct ClassList {
    std::vector<Classes> rows;
};
ENGINE_RECORD(ClassList, rows);

// A sound or image that lesson scripts use by its reference name.
struct ResourceInfo {
    std::string reference;
    std::string url;
};
ENGINE_RECORD(ResourceInfo, reference, url);

struct ResourceList {
    std::vector<ResourceInfo> rows;
};
ENGINE_RECORD(ResourceList, rows);

}  // namespace Tarsel
