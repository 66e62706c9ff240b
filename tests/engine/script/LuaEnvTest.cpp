/*
 * Runs small Lua scripts through LuaEnv and checks what they can reach, how they are limited and
 * how C++ functions and objects appear to them. Run executes a chunk and Evaluate also returns its
 * value; both take a chunk name that appears in error messages. Script failures, exceeded limits
 * and C++ exceptions all have to come back as a result with ok false, leaving the interpreter
 * usable. Functions kept from a script are called later through LuaFunction handles, which may
 * outlive the interpreter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/LuaEnv.h"

namespace {

using engine::script::Args;
using engine::script::Limits;
using engine::script::LuaEnv;
using engine::script::LuaFunction;
using engine::script::ScriptError;
using engine::script::TypeInfo;

TEST(LuaSandbox, UnsafeLibrariesAndBytecodeAreAbsent) {
    LuaEnv env("sandbox");
    for (const char* name :
         {"io", "os", "package", "debug", "require", "dofile", "loadfile", "collectgarbage"}) {
        EXPECT_EQ(env.GlobalType(name), "nil") << name;
    }
    for (const char* name : {"string", "table", "math", "utf8", "pairs", "load", "print"}) {
        EXPECT_NE(env.GlobalType(name), "nil") << name;
    }
    // Patterns backtrack outside the instruction budget.
    EXPECT_EQ(env.Evaluate("return string.find", "t").typeName, "nil");
    // Methods on a string value are looked up through the string metatable, so the removal has to
    // hold on that path too.
    EXPECT_EQ(env.Evaluate("return ('x').gsub", "t").typeName, "nil");
    // Text still loads; a precompiled chunk never does.
    LuaEnv::Value text = env.Evaluate("return load('return 1 + 2')()", "t");
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.number, 3);
    // string.dump produces the bytecode, and load refuses it by returning nil and a message. That
    // is no Lua error, so the evaluation succeeds and hands over the message.
    LuaEnv::Value binary =
        env.Evaluate("local f, err = load(string.dump(function() return 1 end)) return err", "t");
    ASSERT_TRUE(binary.ok) << binary.error;
    EXPECT_NE(binary.text.find("binary chunk"), std::string::npos) << binary.text;
    // With os absent, indexing it fails, and the message carries the chunk name and the line.
    LuaEnv::RunResult exit = env.Run("os.exit(1)", "lesson L1 behaviour");
    EXPECT_FALSE(exit.ok);
    EXPECT_NE(exit.error.find("lesson L1 behaviour:1:"), std::string::npos) << exit.error;
}

TEST(LuaSandbox, EnvironmentsAreIndependent) {
    LuaEnv input("input");
    LuaEnv behaviour("behaviour");
    ASSERT_TRUE(behaviour.Run("shared = 5", "b").ok);
    EXPECT_EQ(behaviour.GlobalType("shared"), "number");
    EXPECT_EQ(input.GlobalType("shared"), "nil");
}

TEST(LuaSandbox, EvaluationGivesTheResultAndItsTypeName) {
    LuaEnv env("eval");
    struct Case {
        const char* text;
        bool ok;
        const char* type;
    };
    // The last two cases fail at different stages: nosuch(3) while running, the open bracket while
    // compiling. Both must give ok false and a message.
    for (const Case& c : {Case{"return true", true, "boolean"}, Case{"return 3", true, "number"},
                          Case{"return 'x'", true, "string"}, Case{"return nil", true, "nil"},
                          Case{"return {}", true, "table"}, Case{"return print", true, "function"},
                          Case{"return nosuch(3)", false, ""}, Case{"return (", false, ""}}) {
        LuaEnv::Value v = env.Evaluate(c.text, "condition");
        EXPECT_EQ(v.ok, c.ok) << c.text << " " << v.error;
        if (c.ok) {
            EXPECT_EQ(v.typeName, c.type) << c.text;
        } else {
            EXPECT_FALSE(v.error.empty());
        }
    }
    EXPECT_FALSE(env.Evaluate("return false", "c").boolean);
    EXPECT_TRUE(env.Evaluate("return 1 < 2", "c").boolean);
}

TEST(LuaSandbox, RunawayLoopsAndAllocationsEndTheCallOnly) {
    Limits limits;
    // A cap of 2 MiB, against the 8 MiB string the script asks for below.
    limits.memoryCap = std::size_t{2} << 20;
    limits.instructionBudget = 200'000;
    LuaEnv env("limits", limits);
    LuaEnv::RunResult loop = env.Run("while true do end", "lesson Loop behaviour");
    EXPECT_FALSE(loop.ok);
    EXPECT_NE(loop.error.find("instruction budget exceeded"), std::string::npos) << loop.error;
    // The chunk name and line must open the message, so that the stop is reported at the looping
    // line of the script.
    EXPECT_EQ(loop.error.rfind("lesson Loop behaviour:1: instruction budget exceeded", 0), 0u)
        << loop.error;

    LuaEnv::RunResult memory = env.Run("local s = string.rep('x', 8 * 1024 * 1024)", "m");
    EXPECT_FALSE(memory.ok);
    EXPECT_NE(memory.error.find("not enough memory"), std::string::npos) << memory.error;
    // The refused allocation must not stay counted against the cap.
    EXPECT_LT(env.MemoryInUse(), limits.memoryCap);

    // The budget is per call: the interpreter keeps working afterwards.
    LuaEnv::Value after =
        env.Evaluate("local n = 0 for i = 1, 1000 do n = n + i end return n", "a");
    ASSERT_TRUE(after.ok) << after.error;
    // The sum of 1 to 1000 is 1000 * 1001 / 2. The loop needs a few thousand instructions, which
    // fits one call's budget of 200,000 but would fail on a budget left exhausted.
    EXPECT_EQ(after.number, 500500);
}

TEST(LuaBindings, ArgumentsConvertAndFailuresBecomeScriptErrorsAtTheLine) {
    LuaEnv env("bind");
    std::vector<double> seconds;
    // Argument positions start at 1, as in Lua.
    env.SetFunction("delay_seconds", [&](Args& a) { seconds.push_back(a.Number(1)); });
    // The exception must be turned into a script error at the boundary, with its text kept and the
    // script's line put in front.
    env.SetFunction("boom", [](Args&) { throw std::runtime_error("provider failed"); });
    env.SetFunction("smooth", [](Args& a) { a.PushBoolean(a.Boolean(1)); });
    env.SetFunction("id", [](Args& a) { a.PushInteger(a.Integer(1)); });

    LuaEnv::RunResult r = env.Run("delay_seconds(1)\ndelay_seconds('x')\ndelay_seconds(3)", "l");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("l:2: bad argument #1 to 'delay_seconds' (number expected, got string)"),
              std::string::npos)
        << r.error;
    // The second line fails before its value is stored, and the third is not reached, so 1 is the
    // single entry.
    EXPECT_EQ(seconds, std::vector<double>{1});

    LuaEnv::RunResult thrown = env.Run("\n\nboom()", "l");
    EXPECT_FALSE(thrown.ok);
    EXPECT_NE(thrown.error.find("l:3: provider failed"), std::string::npos) << thrown.error;
    // Conversions are strict: a number is not taken for a boolean, and 1.5 is not rounded to an
    // integer, while 4.0 below passes because it is a whole number.
    EXPECT_FALSE(env.Run("smooth(1)", "l").ok);
    EXPECT_FALSE(env.Run("id(1.5)", "l").ok);
    EXPECT_EQ(env.Evaluate("return id(4.0)", "l").number, 4);
    // Caught by pcall inside the script as any error is.
    EXPECT_FALSE(env.Evaluate("return pcall(boom)", "l").boolean);
}

// Deriving from engine::Object is what lets engine::Ref notice that the object has been destroyed.
struct Thing : engine::Object {
    std::string name;
};

TEST(LuaBindings, ObjectsReadAsMissingOnceDestroyedAndKeepTheirTypes) {
    LuaEnv env("objects");
    TypeInfo type{"Thing", {}, {}};
    // A property getter receives the object as argument 1, in the same way as a bound function
    // does.
    type.properties["name"] = [](Args& a) { a.PushString(a.Object<Thing>(1, "Thing")->name); };
    EXPECT_TRUE(env.RegisterType(type));
    // A type name can be registered once; a repeat is reported by the return value.
    EXPECT_FALSE(env.RegisterType(type));
    TypeInfo other{"Other", {}, {}};
    env.RegisterType(other);

    std::vector<std::string> seen;
    // A null object stands for both nil and a destroyed object. A value of another kind raises an
    // error inside Object, so nothing is noted for it.
    env.SetFunction("use", [&](Args& a) {
        Thing* t = a.Object<Thing>(1, "Thing");
        seen.push_back(t == nullptr ? "missing" : t->name);
    });
    auto thing = std::make_unique<Thing>();
    thing->name = "Camera1";
    env.SetRef<Thing>("cam", "Thing", engine::Ref<Thing>(thing.get()),
                      [](Thing& t) { return t.name + " (Thing)"; });
    env.SetRef<Thing>("cam2", "Thing", engine::Ref<Thing>(thing.get()),
                      [](Thing& t) { return t.name + " (Thing)"; });
    EXPECT_EQ(env.Evaluate("return tostring(cam)", "o").text, "Camera1 (Thing)");
    EXPECT_EQ(env.Evaluate("return cam.name", "o").text, "Camera1");
    // Two globals were set from separate references, so equality has to compare the object behind
    // them and not the handles.
    EXPECT_TRUE(env.Evaluate("return cam == cam2", "o").boolean);
    EXPECT_FALSE(env.Evaluate("return cam.nosuch", "o").ok);
    // The registered property can be read but not assigned.
    EXPECT_FALSE(env.Run("cam.name = 'x'", "o").ok);
    EXPECT_FALSE(env.Evaluate("return getmetatable(cam)", "o").boolean);
    EXPECT_TRUE(env.Run("use(cam) use(nil)", "o").ok);
    EXPECT_FALSE(env.Run("use(3)", "o").ok);
    // Destroys the C++ object while the script still holds cam and cam2.
    thing.reset();
    EXPECT_TRUE(env.Run("use(cam)", "o").ok);
    // Camera1 comes from use(cam), the first missing from nil and the second from cam after the
    // reset; use(3) adds nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"Camera1", "missing", "missing"}));
}

TEST(LuaBindings, KeptFunctionsRunLaterUnderTheLimitsAndAreReleased) {
    Limits limits;
    limits.instructionBudget = 100'000;
    LuaEnv env("callbacks", limits);
    std::vector<std::shared_ptr<LuaFunction>> kept;
    // The shared pointer keeps the Lua function alive after the script that created it has ended.
    env.SetFunction("keep", [&](Args& a) { kept.push_back(a.Function(1)); });
    ASSERT_TRUE(env.Run("count = 0 keep(function() count = count + 1 end)"
                        " keep(function() while true do end end)",
                        "k")
                    .ok);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(env.HeldFunctions(), 2);
    EXPECT_TRUE(kept[0]->Call().ok);
    // The kept function changed the environment's own global, so it runs against live state and
    // not a copy.
    EXPECT_EQ(env.Evaluate("return count", "k").number, 1);
    LuaEnv::RunResult runaway = kept[1]->Call();
    EXPECT_FALSE(runaway.ok);
    EXPECT_NE(runaway.error.find("instruction budget exceeded"), std::string::npos);
    // Dropping the last handles must release the functions inside the interpreter, which the held
    // count shows.
    kept.clear();
    EXPECT_EQ(env.HeldFunctions(), 0);
    EXPECT_FALSE(env.Run("keep(3)", "k").ok);
}

TEST(LuaBindings, AFunctionOutlivingItsInterpreterIsHarmless) {
    std::shared_ptr<LuaFunction> kept;
    {
        LuaEnv env("short");
        env.SetFunction("keep", [&](Args& a) { kept = a.Function(1); });
        ASSERT_TRUE(env.Run("keep(function() end)", "k").ok);
    }
    // The interpreter ended with the block above, so the call has to report failure, and the reset
    // after it must release the handle without reaching into the closed interpreter.
    EXPECT_FALSE(kept->Call().ok);
    kept.reset();
}

}  // namespace
