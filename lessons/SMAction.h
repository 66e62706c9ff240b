#pragma once

#include <string>
#include <utility>

#include "lessons/ESMState.h"

namespace Tarsel {

// One row of a lesson state: the input that selects it, its behaviour and the next state.
struct SMAction {
    EInput m_inputAction = EInput::none;
    // Shown on the lesson panel; it has no part in selecting the row.
    std::string m_inputCondition = "()";
    std::string m_behaviourLuaString;
    ESMState m_nextState = ESMState::none;

    std::string GetInputAndConditionString() const {
        return engine::EnumName(m_inputAction) + m_inputCondition;
    }
    bool IsConditionEmpty() const { return m_inputCondition == "()"; }
};

}  // namespace Tarsel
