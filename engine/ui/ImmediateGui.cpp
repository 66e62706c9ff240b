/*
 * Keeps, per world, the buttons drawn and the presses waiting for them, matched by caption: Press
 * queues a caption and the next Button call with it takes it out.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {

struct GuiState {
    std::vector<ImmediateGui::DrawnButton> drawn;
    std::vector<std::string> pressed;
};

WorldLocal<GuiState> gGuiState;

}  // namespace

bool ImmediateGui::Button(const Rect& rect, std::string_view caption) {
    GuiState& gui = gGuiState.Get();
    // The caption is the identity, so two buttons sharing one share an entry and its latest
    // rectangle.
    auto drawn = std::find_if(gui.drawn.begin(), gui.drawn.end(),
                              [&](const DrawnButton& b) { return b.caption == caption; });
    if (drawn == gui.drawn.end()) {
        gui.drawn.push_back({rect, std::string(caption)});
    } else {
        drawn->rect = rect;
    }
    auto press = std::find(gui.pressed.begin(), gui.pressed.end(), caption);
    if (press == gui.pressed.end()) {
        return false;
    }
    // Removes one press only; two queued presses answer true on two successive draws.
    gui.pressed.erase(press);
    return true;
}

void ImmediateGui::Press(std::string_view caption) {
    gGuiState.Get().pressed.emplace_back(caption);
}

std::vector<ImmediateGui::DrawnButton> ImmediateGui::Drawn() {
    return gGuiState.Get().drawn;
}

}  // namespace engine
