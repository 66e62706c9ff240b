/*
 * Keeps handlers, preparations and schema parts in three separate stores, filled at registration
 * and read by look-up. A name taken twice throws std::logic_error, so a clash shows at
 * registration and not as a service silently replaced.
 */
#include "server/ServiceRegistry.h"

#include <stdexcept>

namespace golfserver {

void ServiceRegistry::Add(ServiceRoot root, const std::string& name, ServiceHandler handler) {
    // emplace leaves an existing entry alone and reports false, so the first handler stays in
    // place when this throws. The same name may exist once on each root.
    if (!handlers_.emplace(std::make_pair(root, name), std::move(handler)).second) {
        throw std::logic_error("service registered twice: " + name);
    }
}

void ServiceRegistry::AddPreparation(ServiceRoot root, const std::string& name,
                                     ServicePreparation prepare) {
    if (!preparations_.emplace(std::make_pair(root, name), std::move(prepare)).second) {
        throw std::logic_error("service preparation registered twice: " + name);
    }
}

// Parts stay in the order they were added, and names are compared one by one.
void ServiceRegistry::AddSchema(SchemaPart part) {
    for (const auto& existing : schema_) {
        if (existing.name == part.name) {
            throw std::logic_error("schema part registered twice: " + part.name);
        }
    }
    schema_.push_back(std::move(part));
}

// The pointer leads into the map and stays valid when more services are added, since map entries
// do not move; ServiceDispatcher relies on this when it remembers writers by address.
const ServiceHandler* ServiceRegistry::Find(ServiceRoot root, std::string_view name) const {
    const auto it = handlers_.find(std::make_pair(root, std::string(name)));
    return it == handlers_.end() ? nullptr : &it->second;
}

const ServicePreparation* ServiceRegistry::FindPreparation(ServiceRoot root,
                                                           std::string_view name) const {
    const auto it = preparations_.find(std::make_pair(root, std::string(name)));
    return it == preparations_.end() ? nullptr : &it->second;
}

// The map is ordered by root and then name, so the names come out sorted.
std::vector<std::string> ServiceRegistry::Names(ServiceRoot root) const {
    std::vector<std::string> names;
    for (const auto& [key, handler] : handlers_) {
        if (key.first == root) {
            names.push_back(key.second);
        }
    }
    return names;
}

}  // namespace golfserver
