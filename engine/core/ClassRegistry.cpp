/*
 * Looks up registered classes by full name; Find throws for an unknown name, while Contains only
 * answers.
 */
#include "engine/core/ClassRegistry.h"

#include <algorithm>

namespace engine {

std::unordered_map<std::string, ClassRegistry::Entry>& ClassRegistry::Table() {
    // Built on first use, so static registrations in other source files can run before this file's
    // own statics are initialised.
    static std::unordered_map<std::string, Entry> table;
    return table;
}

bool ClassRegistry::Contains(std::string_view fullName) {
    return Table().find(std::string(fullName)) != Table().end();
}

const ClassRegistry::Entry& ClassRegistry::Find(std::string_view fullName) {
    auto it = Table().find(std::string(fullName));
    if (it == Table().end()) {
        throw ClassNotFoundError("no class named '" + std::string(fullName) + "'");
    }
    return it->second;
}

std::vector<std::string> ClassRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) {
        names.push_back(name);
    }
    // The hash table has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
