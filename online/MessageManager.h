#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "online/MessageInfo.h"
#include "online/UserMessage.h"

namespace Tarsel {

// The player's pending notices about the others (a player left, saved and exited): newest
// first, in one window, with the game paused while one is shown.
class MessageManager : public SingletonComponent<MessageManager> {
public:
    engine::Ref<UserMessage> menuMessage;
    // The top is the back of the list.
    std::vector<MessageInfo> messageStack;

    // Closes every notice (each menu start).
    void Initialize() { CloseAll(); }
    void Open(MessageInfo msg);
    void CloseAll();
    // The shown notice was answered: the one under it comes back, or the game goes on.
    void OnResponse();
    // The notice at `index` of the stack was answered (an answer's action may have opened
    // newer ones above it, which stay).
    void OnResponse(std::size_t index);

private:
    void ShowTop();
};

}  // namespace Tarsel
