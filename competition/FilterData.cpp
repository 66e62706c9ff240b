/*
 * Edits the filter list in place by a linear search over the keys. AddFilter relies on HasKey and
 * ChangeValue, so a key already present keeps its position and only its value changes.
 */
#include "competition/FilterData.h"

#include <algorithm>

namespace Tarsel {

void FilterData::AddFilter(FilterData& fd, const Filter& filter) {
    if (HasKey(fd, filter.key)) {
        ChangeValue(fd, filter.key, filter.value);
    } else {
        fd.filters.push_back(filter);
    }
}

bool FilterData::HasKey(const FilterData& fd, const std::string& key) {
    return std::any_of(fd.filters.begin(), fd.filters.end(),
                       [&](const Filter& f) { return f.key == key; });
}

void FilterData::ChangeValue(FilterData& fd, const std::string& key, const std::string& value) {
    auto it = std::find_if(fd.filters.begin(), fd.filters.end(),
                           [&](const Filter& f) { return f.key == key; });
    // An unknown key changes nothing here.
    if (it != fd.filters.end()) {
        it->value = value;
    }
}

}  // namespace Tarsel
