/*
 * Holds a transition as plain values: two states, an input, and the condition and behaviour as
 * unparsed text. CSVParser starts from a default row and fills it through the setters, which check
 * nothing.
 */
#pragma once

#include <string>
#include <utility>

#include "lessons/ESMState.h"

namespace Tarsel {

// One row of a lesson text: one transition of the lesson state machine.
class CSVInstruction {
public:
    CSVInstruction() = default;
    // The order differs from the lesson text, where the next state comes last. Both states share a
    // type, so swapping them still compiles.
    CSVInstruction(ESMState currentState, ESMState nextState, EInput input, std::string condition,
                   std::string behaviour)
        : m_currentState(currentState),
          m_nextState(nextState),
          m_inputString(input),
          m_inputConditionString(std::move(condition)),
          m_behaviourLuaString(std::move(behaviour)) {}

    ESMState CurrentState() const { return m_currentState; }
    void CurrentState(ESMState value) { m_currentState = value; }
    ESMState NextState() const { return m_nextState; }
    void NextState(ESMState value) { m_nextState = value; }
    EInput InputEnum() const { return m_inputString; }
    void InputEnum(EInput value) { m_inputString = value; }
    const std::string& InputConditionString() const { return m_inputConditionString; }
    void InputConditionString(std::string value) { m_inputConditionString = std::move(value); }
    const std::string& BehaviourLuaString() const { return m_behaviourLuaString; }
    void BehaviourLuaString(std::string value) { m_behaviourLuaString = std::move(value); }

    // Compares all five fields; the two strings must match character for character.
    bool operator==(const CSVInstruction&) const = default;

private:
    ESMState m_currentState = ESMState::none;
    ESMState m_nextState = ESMState::none;
    EInput m_inputString = EInput::none;
    // The same "()" that CSVParser stores for an empty condition field.
    std::string m_inputConditionString = "()";
    std::string m_behaviourLuaString;
};

}  // namespace Tarsel
