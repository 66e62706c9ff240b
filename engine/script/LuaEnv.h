#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Ref.h"

struct lua_State;

namespace engine::script {

// What one run, evaluation or callback may spend. Scripts come from downloaded content, so a
// runaway loop or allocation ends the call with an error instead of hanging the game.
struct Limits {
    std::size_t memoryCap = std::size_t{16} << 20;
    std::int64_t instructionBudget = 10'000'000;
};

// Raised by bound functions (bad arguments, failed operations); becomes a script error at the
// calling line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a script object stands for: a handle that reads as null once its target is gone.
class ObjectHandle {
public:
    virtual ~ObjectHandle() = default;
    virtual void* Get() const = 0;
    virtual std::string Text() const = 0;
    virtual std::type_index Type() const = 0;
    // The engine object behind it, for parameters that take any bound object.
    virtual Object* AsObject() const { return nullptr; }
};

template <class T>
class RefHandle final : public ObjectHandle {
public:
    RefHandle(Ref<T> ref, std::function<std::string(T&)> text)
        : ref_(std::move(ref)), text_(std::move(text)) {}
    void* Get() const override { return ref_.get(); }
    std::string Text() const override {
        T* p = ref_.get();
        return p == nullptr ? std::string("null") : (text_ ? text_(*p) : std::string());
    }
    std::type_index Type() const override { return typeid(T); }
    Object* AsObject() const override {
        if constexpr (std::is_base_of_v<Object, T>) {
            return ref_.get();
        } else {
            return dynamic_cast<Object*>(ref_.get());
        }
    }

private:
    Ref<T> ref_;
    std::function<std::string(T&)> text_;
};

// Keeps a plain value alive for scripts (timers, paths): shared with its owner.
template <class T>
class SharedHandle final : public ObjectHandle {
public:
    SharedHandle(std::shared_ptr<T> value, std::function<std::string(T&)> text)
        : value_(std::move(value)), text_(std::move(text)) {}
    void* Get() const override { return value_.get(); }
    std::string Text() const override {
        return value_ == nullptr ? std::string("null") : (text_ ? text_(*value_) : std::string());
    }
    std::type_index Type() const override { return typeid(T); }
    const std::shared_ptr<T>& Shared() const { return value_; }

private:
    std::shared_ptr<T> value_;
    std::function<std::string(T&)> text_;
};

struct EnvCore;
class LuaFunction;

// The arguments of a call from a script into the game, and the values it returns.
class Args {
public:
    Args(lua_State* L, std::string_view function) : L_(L), function_(function) {}

    int Count() const;
    bool IsNil(int i) const;
    bool IsNumber(int i) const;
    double Number(int i) const;
    std::int64_t Integer(int i) const;
    bool Boolean(int i) const;
    std::string String(int i) const;
    // The object behind argument i: null when it is nil or destroyed; an error when it is a value
    // of another kind.
    template <class T>
    T* Object(int i, std::string_view typeName) const {
        return static_cast<T*>(ObjectOf(i, typeName, typeid(T)));
    }
    // Any bound object, whatever its type: its handle, or null for nil.
    const ObjectHandle* AnyObject(int i) const;
    std::shared_ptr<LuaFunction> Function(int i) const;

    void PushNil();
    void PushBoolean(bool value);
    void PushInteger(std::int64_t value);
    void PushNumber(double value);
    void PushString(std::string_view value);
    void PushObject(std::string_view typeName, std::unique_ptr<ObjectHandle> handle);
    int Results() const { return results_; }
    lua_State* state() const { return L_; }

    [[noreturn]] void Fail(std::string_view what, int i) const;

private:
    void* ObjectOf(int i, std::string_view typeName, std::type_index type) const;

    lua_State* L_;
    std::string_view function_;
    int results_ = 0;
};

using Function = std::function<void(Args&)>;

// A type made known to scripts: its text, and the members scripts may read (each given the
// object as argument 1).
struct TypeInfo {
    std::string name;
    std::map<std::string, Function> properties;
    std::map<std::string, Function> methods;
};

// One independent interpreter with the safe libraries only: base (without dofile, loadfile and
// bytecode), table, string, math and utf8. No io, os, package, require or debug.
class LuaEnv {
public:
    explicit LuaEnv(std::string name, Limits limits = {});
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    const std::string& name() const;

    struct RunResult {
        bool ok = true;
        std::string error;
    };
    // Runs a chunk of text. chunkName names it in error texts (with the line).
    RunResult Run(std::string_view text, std::string_view chunkName);

    struct Value {
        bool ok = true;
        std::string error;
        std::string typeName;  // the interpreter's name for the result's type
        bool boolean = false;
        double number = 0;
        std::string text;
    };
    // Evaluates a chunk that returns one value ("return f(3)").
    Value Evaluate(std::string_view text, std::string_view chunkName);

    void SetFunction(const std::string& name, Function fn);
    void SetString(const std::string& name, std::string_view value);
    void SetNumber(const std::string& name, double value);
    void SetNil(const std::string& name);
    // Registers the type once; false when it was already known.
    bool RegisterType(const TypeInfo& type);
    bool IsTypeKnown(std::string_view typeName) const;
    // Binds an object of a known type (null binds nil).
    void SetObject(const std::string& name, std::string_view typeName,
                   std::unique_ptr<ObjectHandle> handle);

    template <class T>
    void SetRef(const std::string& name, std::string_view typeName, Ref<T> ref,
                std::function<std::string(T&)> text) {
        if (!ref) {
            SetNil(name);
            return;
        }
        SetObject(name, typeName, std::make_unique<RefHandle<T>>(std::move(ref), std::move(text)));
    }

    // The global's type name ("nil" when absent).
    std::string GlobalType(const std::string& name);
    std::size_t MemoryInUse() const;
    // Script functions held for later calls.
    int HeldFunctions() const;

    lua_State* state() const;

private:
    friend class LuaFunction;
    friend class Args;
    std::shared_ptr<EnvCore> core_;
};

// A script function kept by the game (a timer's callback); released with the last copy, or when
// its interpreter is gone.
class LuaFunction {
public:
    LuaFunction(std::weak_ptr<EnvCore> core, int ref) : core_(std::move(core)), ref_(ref) {}
    ~LuaFunction();
    LuaFunction(const LuaFunction&) = delete;
    LuaFunction& operator=(const LuaFunction&) = delete;

    // Calls it without arguments under the interpreter's limits.
    LuaEnv::RunResult Call();

private:
    std::weak_ptr<EnvCore> core_;
    int ref_;
};

}  // namespace engine::script
