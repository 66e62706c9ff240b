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

// Work on a request's form before the database is locked: checking and parsing a large field
// there keeps one request's costly text from holding up every other. It refuses with
// ServiceRefusal, or stores a field's checked form with Form::Set for the handler to take.
using ServicePreparation = std::function<void(Form&)>;

// Every service by root and name, and the schema parts their tables live in. Each group of
// services registers itself from its own file (see ServiceCatalog).
class ServiceRegistry {
public:
    // Throws std::logic_error when the name is taken on that root.
    void Add(ServiceRoot root, const std::string& name, ServiceHandler handler);
    void AddSchema(SchemaPart part);
    // Runs before the service's handler, outside the transaction; one per service.
    void AddPreparation(ServiceRoot root, const std::string& name, ServicePreparation prepare);

    const ServiceHandler* Find(ServiceRoot root, std::string_view name) const;
    const ServicePreparation* FindPreparation(ServiceRoot root, std::string_view name) const;
    const std::vector<SchemaPart>& Schema() const { return schema_; }
    std::vector<std::string> Names(ServiceRoot root) const;

private:
    std::map<std::pair<ServiceRoot, std::string>, ServiceHandler> handlers_;
    std::vector<SchemaPart> schema_;
    std::map<std::pair<ServiceRoot, std::string>, ServicePreparation> preparations_;
};

}  // namespace golfserver
