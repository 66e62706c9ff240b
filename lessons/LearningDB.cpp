/*
 * Turns each lesson query into a named service call with a form, and passes the caller's callback
 * along to receive the answer. Three queries go through RequestRecord, which asks for a typed
 * record, while GetResourceURL asks for a plain string. Without a Services instance a query is
 * logged and dropped, and its callback is not called, so a caller must not count on an answer.
 */
#include "lessons/LearningDB.h"

#include <utility>

#include "engine/core/Log.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

// T must be given explicitly by the caller; it selects the record type that the reply is read
// into.
template <class T>
void RequestRecord(Services::Form form, const char* api, Services::Callback<T> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string("No Services for ") + api);
        return;
    }
    services->Request<T>(std::move(form), api, std::move(onFinished), true, false, kRetries);
}

}  // namespace

void LearningDB::GetAllClasses(Services::Callback<ClassList> onFinished) {
    RequestRecord<ClassList>({}, "learningGetClasses", std::move(onFinished));
}

void LearningDB::GetClassData(const std::string& className,
                              Services::Callback<ClassInfo> onFinished) {
    RequestRecord<ClassInfo>({{"classname", className}}, "learningGetData", std::move(onFinished));
}

void LearningDB::GetAllResources(Services::Callback<ResourceList> onFinished) {
    RequestRecord<ResourceList>({}, "learningGetAllResources", std::move(onFinished));
}

void LearningDB::GetResourceURL(const std::string& reference,
                                Services::Callback<std::string> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("No Services for learningGetResource");
        return;
    }
    services->RequestString({{"reference", reference}}, "learningGetResource",
                            std::move(onFinished), kRetries);
}

}  // namespace Tarsel
