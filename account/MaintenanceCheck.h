#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class MenuMessage;

// Shows the maintenance message when the services say they are under maintenance; a failed
// answer changes nothing.
class MaintenanceCheck : public engine::Component {
public:
    engine::Ref<MenuMessage> checkMaintenanceMenu;

    void Start() override;

private:
    void OnMaintenance(bool ok, bool underMaintenance);
};

// Shows the build's version on its label.
class VersionText : public engine::Component {
public:
    static constexpr const char* kText = "Vantor Brindle v{0}";

    void Start() override;
};

}  // namespace Tarsel
