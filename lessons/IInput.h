/*
 * Supplies the yes-or-no answers to lesson conditions: FSM picks an implementation when it is
 * built, binds methods of it as Lua functions and lets an input through when the called one
 * returns true.
 */
#pragma once

#include <string>

#include "engine/core/Log.h"

namespace Tarsel {

// The predicates that lesson conditions call ("return player_swing_retries(3)").
class IInput {
public:
    // FSM owns the object through a unique_ptr to IInput, so deletion goes through this
    // destructor.
    virtual ~IInput() = default;
    virtual bool scene_start() = 0;
    virtual bool sequence_end() = 0;
    virtual bool player_swing_ok() = 0;
    virtual bool player_swing_bad() = 0;
    virtual bool player_swing_retries(int i) = 0;
    virtual bool player_any_swing() = 0;
    virtual bool teacher_end() = 0;
};

// Every predicate holds: the lesson's own rows decide what happens.
class InputFunctionsTests : public IInput {
public:
    bool scene_start() override { return true; }
    bool sequence_end() override { return true; }
    bool player_swing_ok() override { return true; }
    bool player_swing_bad() override { return true; }
    bool player_swing_retries(int i) override {
        // The argument is logged and does not affect the answer.
        engine::Log::Info(std::to_string(i));
        return true;
    }
    bool player_any_swing() override { return true; }
    bool teacher_end() override { return true; }
};

class InputFunctionsProduction : public InputFunctionsTests {};

}  // namespace Tarsel
