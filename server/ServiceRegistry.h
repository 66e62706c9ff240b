#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/SchemaMigrator.h"
#include "server/ServiceReply.h"

namespace golfserver {

class Database;
class Form;

// "services/NAME.php" is the main root, "auxservices/NAME.php" the auxiliary one.
enum class ServiceRoot { Main, Aux };

// What a service sees of one request. It runs inside a transaction of the database.
struct ServiceContext {
    const Form& form;
    Database& db;
    std::int64_t nowTicks;
};

using ServiceHandler = std::function<ServiceReply(ServiceContext&)>;

// Every service by root and name, and the schema parts their tables live in. Each group of
// services registers itself from its own file (see ServiceCatalog).
class ServiceRegistry {
public:
    // Throws std::logic_error when the name is taken on that root.
    void Add(ServiceRoot root, const std::string& name, ServiceHandler handler);
    void AddSchema(SchemaPart part);

    const ServiceHandler* Find(ServiceRoot root, std::string_view name) const;
    const std::vector<SchemaPart>& Schema() const { return schema_; }
    std::vector<std::string> Names(ServiceRoot root) const;

private:
    std::map<std::pair<ServiceRoot, std::string>, ServiceHandler> handlers_;
    std::vector<SchemaPart> schema_;
};

}  // namespace golfserver
