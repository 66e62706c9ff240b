/*
 * Draws two test buttons on each update and opens the matching connection menu when one is
 * pressed.
 */
#include "online/TestConnection.h"

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"

namespace Tarsel {

void TestConnection::Update() {
    OnlineManager* online = OnlineManager::instance();
    ConnectionChecker* checker = online != nullptr ? online->connectionChecker.get() : nullptr;
    // The button is evaluated before the checker, so it is drawn even when there is no checker to
    // act on.
    if (engine::ImmediateGui::Button(engine::Rect(10, 30, 200, 30), "Disconnect") &&
        checker != nullptr) {
        checker->ShowDisconnectedMenu();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10, 70, 200, 30), "Disconnect others") &&
        checker != nullptr) {
        checker->ShowWaitOthersMenu();
    }
}

}  // namespace Tarsel
