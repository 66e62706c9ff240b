/*
 * Keeps StoreManager's currentStore in step with the store screen that is open, and shows the
 * redeem object for as long as it is.
 */
#include "account/MenuStoreBase.h"

#include "account/StoreManager.h"

namespace Tarsel {

void MenuStoreBase::Open() {
    MenuBase::Open();
    if (redeem) {
        redeem->SetActive(true);
    }
    if (StoreManager* store = StoreManager::instance()) {
        store->currentStore = this;
    }
}

void MenuStoreBase::Close() {
    MenuBase::Close();
    if (redeem) {
        redeem->SetActive(false);
    }
    // Cleared only if it still points here: another store may have opened meanwhile and registered
    // itself.
    if (StoreManager* store = StoreManager::instance();
        store != nullptr && store->currentStore && store->currentStore.get() == this) {
        store->currentStore = nullptr;
    }
}

void MenuStoreBase::Back() {
    if (StoreManager* store = StoreManager::instance(); store != nullptr && store->currentStore) {
        store->currentStore->Close();
    }
    MenuBase::Back();
}

}  // namespace Tarsel
