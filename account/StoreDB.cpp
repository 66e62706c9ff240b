/*
 * Passes catalogue queries to the shared Services client; without that client an error is logged
 * and onFinished is not called, so callers must not wait on it.
 */
#include "account/StoreDB.h"

#include <utility>

#include "engine/core/Log.h"

namespace Tarsel {

void StoreDB::GetStoreItems(const std::string& type, Services::Callback<StoreItemList> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("storeGetItems not sent: no web-service client");
        return;
    }
    services->Request<StoreItemList>({{"type", type}}, "storeGetItems", std::move(onFinished), true,
                                     false, 5);
}

}  // namespace Tarsel
