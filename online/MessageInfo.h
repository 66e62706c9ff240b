#pragma once

#include <functional>
#include <string>

namespace Tarsel {

// One notice for the player, with up to three answers; a button shows only for a set action.
struct MessageInfo {
    std::string title;
    std::string text;
    std::string txtYes = "YES";
    std::string txtNo = "NO";
    std::string txtCancel = "CANCEL";
    std::function<void()> onYes;
    std::function<void()> onNo;
    std::function<void()> onCancel;
};

}  // namespace Tarsel
