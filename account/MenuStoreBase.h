#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuBase.h"

namespace Tarsel {

// The base of every store screen: while one is open it is the store's current screen, which
// every purchase refreshes, and the promotion-code field is shown.
class MenuStoreBase : public MenuBase {
public:
    engine::Ref<engine::SceneObject> redeem;

    void Open() override;
    void Close() override;
    void Back() override;
};

}  // namespace Tarsel
