#pragma once

#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

struct Filter {
    std::string key;
    std::string value;
};
ENGINE_RECORD(Filter, key, value);

// The tournament filter the list services apply. Keys stay unique, in the order of their first
// addition.
struct FilterData {
    std::vector<Filter> filters;

    // Replaces the value of the filter with the same key, else appends the filter.
    static void AddFilter(FilterData& fd, const Filter& filter);
    static bool HasKey(const FilterData& fd, const std::string& key);
    static void ChangeValue(FilterData& fd, const std::string& key, const std::string& value);
};
ENGINE_RECORD(FilterData, filters);

}  // namespace Tarsel
