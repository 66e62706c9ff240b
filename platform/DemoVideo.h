#pragma once

#include "platform/MenuBase.h"

namespace Tarsel {

// A menu that shows the scene's broadcast cameras while it is open.
class DemoVideo : public MenuBase {
public:
    int selectedCamera = -1;

    void Open() override;
};

}  // namespace Tarsel
