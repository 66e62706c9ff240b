/*
 * Runs script text in an embedded Lua interpreter under a memory cap and an instruction budget,
 * and lets scripts call C++ functions and use C++ objects. Run, Evaluate and LuaFunction::Call arm
 * both limits with a CallGuard; when a script calls a binding, CallBound lifts the cap meanwhile
 * and turns exceptions into script errors. These parts share one EnvCore, which callbacks find
 * through the interpreter's extra space. A type must be registered before an object of it is
 * handed to scripts. A LuaFunction holds the core weakly, so it may outlive its LuaEnv.
 */
#include "engine/script/LuaEnv.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include <lua.hpp>

#include "engine/core/Log.h"

namespace engine::script {

namespace {

// The hook runs once per this many instructions, so the budget is charged in steps of this size.
constexpr int kHookStep = 1000;
constexpr const char* kFunctionMeta = "script:function";
// A metatable field that tells object userdata from the function boxes, which are userdata too.
constexpr const char* kObjectMarker = "__script_object";

std::string MetaName(std::string_view typeName) {
    return "script:" + std::string(typeName);
}

}  // namespace

// The state behind one interpreter. The allocator, the hook and the bindings reach it by raw
// pointer, so it must stay at one address and live until lua_close has returned.
struct EnvCore {
    std::string name;
    Limits limits;
    lua_State* L = nullptr;
    // Also counts what is allocated while the cap is off, so it can stand above memoryCap; script
    // allocations that grow then fail until enough is freed.
    std::size_t used = 0;
    bool capped = false;
    std::int64_t budget = 0;
    int held = 0;
    std::map<std::string, TypeInfo, std::less<>> types;
    // Weak, because a strong pointer to itself would keep the core alive for good.
    std::weak_ptr<EnvCore> self;
};

namespace {

EnvCore* CoreOf(lua_State* L) {
    return *static_cast<EnvCore**>(lua_getextraspace(L));
}

// Counts every byte the interpreter holds; past the cap a script's allocation fails, which the
// interpreter turns into a memory error of that call.
void* CappedAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* core = static_cast<EnvCore*>(ud);
    // For a new block Lua passes a type tag in osize instead of a size, so it must not be
    // subtracted.
    const std::size_t old = ptr != nullptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        core->used -= old;
        return nullptr;
    }
    // Only growth is refused, since Lua relies on shrinking a block to succeed. With a cap of 1000
    // and 900 in use, growing a block from 100 to 300 would give 900 - 100 + 300 = 1100 and fails.
    if (core->capped && nsize > old && core->used - old + nsize > core->limits.memoryCap) {
        return nullptr;
    }
    void* p = std::realloc(ptr, nsize);
    // When realloc fails the old block is still valid and still owned by Lua, so the count stays
    // as it was.
    if (p != nullptr) {
        core->used = core->used - old + nsize;
    }
    return p;
}

void CountHook(lua_State* L, lua_Debug*) {
    EnvCore* core = CoreOf(L);
    core->budget -= kHookStep;
    // A budget of 2500 goes to 1500, 500 and then -500, so the third hook raises the error. The
    // budget stays negative, so a script that catches the error with pcall is stopped again at the
    // next hook.
    if (core->budget < 0) {
        // Level 0 inside a hook is the running script function: its line leads the message.
        luaL_where(L, 0);
        lua_pushliteral(L, "instruction budget exceeded");
        lua_concat(L, 2);
        lua_error(L);
    }
}

// Reached when Lua raises an error with no protected call around it. Lua would end the process
// itself if this returned, so the message is logged first.
int Panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    Log::Error(std::string("Script interpreter panic: ") + (msg != nullptr ? msg : "?"));
    std::abort();
}

int MessageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    // Error values need not be strings: one with a __tostring result is passed on as that text
    // without a traceback, and other values are described by their type name.
    if (msg == nullptr) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            return 1;
        }
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// Script limits hold while script code runs; the game's own bindings allocate freely.
class CallGuard {
public:
    // Saves the outer state, so calls can nest: when a binding runs a script function, that inner
    // call gets a full budget and the outer one afterwards continues with what it had left.
    explicit CallGuard(EnvCore& core) : core_(core), capped_(core.capped), budget_(core.budget) {
        core.capped = true;
        core.budget = core.limits.instructionBudget;
    }
    ~CallGuard() {
        core_.capped = capped_;
        core_.budget = budget_;
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    EnvCore& core_;
    bool capped_;
    std::int64_t budget_;
};

// The one way from a script into C++: exceptions never cross the interpreter's frames, and the
// script error is raised only once no C++ object is alive.
int CallBound(lua_State* L, const Function& fn, const char* name) {
    EnvCore* core = CoreOf(L);
    const bool capped = core->capped;
    core->capped = false;
    // A plain array, because lua_error may leave by longjmp, which runs no destructors. Text
    // longer than 511 characters is cut off.
    char message[512];
    bool failed = false;
    int results = 0;
    // Args lives only inside this block, so it is gone before an error is raised below.
    try {
        Args args(L, name);
        fn(args);
        results = args.Results();
    } catch (const std::exception& e) {
        failed = true;
        std::snprintf(message, sizeof message, "%s", e.what());
    } catch (...) {
        failed = true;
        std::snprintf(message, sizeof message, "error in '%s'", name);
    }
    if (failed) {
        // Level 1 is the code that called the binding, so the message starts with the script's own
        // line. It is built with the cap still off, so a script at its limit gets the real error
        // rather than a memory error.
        luaL_where(L, 1);
        lua_pushstring(L, message);
        lua_concat(L, 2);
        core->capped = capped;
        return lua_error(L);
    }
    core->capped = capped;
    return results;
}

struct FunctionBox {
    Function fn;
    std::string name;
};

int FunctionThunk(lua_State* L) {
    // The box is an upvalue of the closure, so Lua keeps it alive as long as the script can call
    // the function.
    auto* box = static_cast<FunctionBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    return CallBound(L, box->fn, box->name.c_str());
}

int FunctionGc(lua_State* L) {
    auto* box = static_cast<FunctionBox*>(lua_touserdata(L, 1));
    // Lua owns the memory and frees it afterwards, so only the destructor is run here.
    box->~FunctionBox();
    return 0;
}

struct ObjectBox {
    ObjectHandle* handle;
};

// Returns null for anything that is not a registered object and leaves the stack as it found it:
// the metatable and the marker field are both popped.
ObjectBox* ScriptObject(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TUSERDATA || !lua_getmetatable(L, i)) {
        return nullptr;
    }
    const bool marked = lua_getfield(L, -1, kObjectMarker) == LUA_TBOOLEAN;
    lua_pop(L, 2);
    return marked ? static_cast<ObjectBox*>(lua_touserdata(L, i)) : nullptr;
}

int ObjectGc(lua_State* L) {
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    delete box->handle;
    box->handle = nullptr;
    return 0;
}

int ObjectToString(lua_State* L) {
    ObjectBox* box = ScriptObject(L, 1);
    // Text() is C++ code that may throw, so it is run through CallBound like a binding.
    static const Function text = [](Args& a) {
        ObjectBox* self = ScriptObject(a.state(), 1);
        a.PushString(self != nullptr && self->handle != nullptr ? self->handle->Text() : "null");
    };
    if (box == nullptr) {
        lua_pushliteral(L, "null");
        return 1;
    }
    return CallBound(L, text, "tostring");
}

int ObjectEq(lua_State* L) {
    ObjectBox* a = ScriptObject(L, 1);
    ObjectBox* b = ScriptObject(L, 2);
    // Compares the objects behind the handles, so two userdata made separately for one object are
    // equal in a script. A missing handle equals nothing.
    lua_pushboolean(L, a != nullptr && b != nullptr && a->handle != nullptr &&
                           b->handle != nullptr && a->handle->Get() == b->handle->Get());
    return 1;
}

int MethodThunk(lua_State* L) {
    auto* fn = static_cast<const Function*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    return CallBound(L, *fn, name);
}

int ObjectIndex(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    // Properties come before methods, so a name registered as both reads as the property.
    if (key != nullptr) {
        if (auto p = type->properties.find(key); p != type->properties.end()) {
            // Drops the key, so the getter sees the object as its only argument.
            lua_settop(L, 1);
            return CallBound(L, p->second, key);
        }
        if (auto m = type->methods.find(key); m != type->methods.end()) {
            // The method is not called here: the script gets a closure and calls it with the
            // object as argument 1. The raw pointer stays valid because registered types are not
            // removed from the core.
            lua_pushlightuserdata(L, const_cast<Function*>(&m->second));
            lua_pushstring(L, key);
            lua_pushcclosure(L, &MethodThunk, 2);
            return 1;
        }
    }
    return luaL_error(L, "%s has no member '%s'", type->name.c_str(),
                      key != nullptr ? key : luaL_typename(L, 2));
}

int ObjectNewIndex(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    return luaL_error(L, "%s members are read only", type->name.c_str());
}

int SafePrint(lua_State* L) {
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        luaL_tolstring(L, i, nullptr);
        if (i < n) {
            lua_pushliteral(L, "\t");
        }
    }
    // Three arguments leave 3 texts and 2 tabs, 2 * 3 - 1 = 5 values. No arguments would give -1,
    // hence the separate case, where lua_concat pushes an empty string.
    lua_concat(L, n == 0 ? 0 : 2 * n - 1);
    const char* text = lua_tostring(L, -1);
    try {
        Log::Info(CoreOf(L)->name + ": " + text);
    } catch (...) {
        // The log is best effort here; the script goes on.
    }
    return 0;
}

// load of text only: precompiled chunks can break the interpreter's invariants.
int SafeLoad(lua_State* L) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    const int status = luaL_loadbufferx(L, text, length, chunkName, "t");
    if (status == LUA_OK) {
        // As in Lua's own load, argument 4 replaces the chunk's environment, which is its first
        // upvalue. If there is no such upvalue, the value stays on the stack and must be popped.
        if (!lua_isnoneornil(L, 4)) {
            lua_pushvalue(L, 4);
            if (lua_setupvalue(L, -2, 1) == nullptr) {
                lua_pop(L, 1);
            }
        }
        return 1;
    }
    // Puts nil below the message, so the script receives nil and the error text, as from the
    // standard load.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

void OpenSafeLibraries(lua_State* L) {
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
    // Each luaL_requiref leaves its library on the stack, so this count must follow the number of
    // calls above.
    lua_pop(L, 5);
    // The first two read files; the third could stop the garbage collector, which the memory cap
    // relies on.
    for (const char* name : {"dofile", "loadfile", "collectgarbage"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushcfunction(L, &SafeLoad);
    lua_setglobal(L, "load");
    // Pattern matching backtracks inside C, out of reach of the instruction budget: a crafted
    // pattern could hold the game for minutes. Lesson scripts have no use for it.
    lua_getglobal(L, LUA_STRLIBNAME);
    for (const char* name : {"find", "match", "gmatch", "gsub"}) {
        lua_pushnil(L);
        // String values look their methods up in this same table, so the s:find form disappears as
        // well.
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
    lua_pushcfunction(L, &SafePrint);
    lua_setglobal(L, "print");
}

std::string TypeNameAt(lua_State* L, int i) {
    // An object is reported by its registered name instead of plain "userdata".
    if (ScriptObject(L, i) != nullptr && luaL_getmetafield(L, i, "__name") == LUA_TSTRING) {
        std::string name = lua_tostring(L, -1);
        lua_pop(L, 1);
        return name;
    }
    return luaL_typename(L, i);
}

}  // namespace

// --- Args -------------------------------------------------------------------------------------

int Args::Count() const {
    return lua_gettop(L_);
}
bool Args::IsNil(int i) const {
    return lua_isnoneornil(L_, i);
}
bool Args::IsNumber(int i) const {
    return lua_type(L_, i) == LUA_TNUMBER;
}

void Args::Fail(std::string_view what, int i) const {
    // CallBound catches this and the script sees, for a binding called move, "bad argument #1 to
    // 'move' (number expected, got string)".
    throw ScriptError("bad argument #" + std::to_string(i) + " to '" + std::string(function_) +
                      "' (" + std::string(what) + " expected, got " + TypeNameAt(L_, i) + ")");
}

double Args::Number(int i) const {
    // Tests the exact type, since lua_tonumber would also accept the string "10".
    if (lua_type(L_, i) != LUA_TNUMBER) {
        Fail("number", i);
    }
    return lua_tonumber(L_, i);
}

std::int64_t Args::Integer(int i) const {
    int ok = 0;
    // 3.0 converts to 3, but 3.5 leaves ok at 0 and is refused, as is any value that is not a
    // number.
    const lua_Integer value = lua_type(L_, i) == LUA_TNUMBER ? lua_tointegerx(L_, i, &ok) : 0;
    if (ok == 0) {
        Fail("integer", i);
    }
    return value;
}

bool Args::Boolean(int i) const {
    if (lua_type(L_, i) != LUA_TBOOLEAN) {
        Fail("boolean", i);
    }
    return lua_toboolean(L_, i) != 0;
}

std::string Args::String(int i) const {
    // Numbers are refused, so lua_tolstring never converts a stack value in place. The length is
    // passed along, so embedded zero bytes survive.
    if (lua_type(L_, i) != LUA_TSTRING) {
        Fail("string", i);
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(L_, i, &length);
    return std::string(text, length);
}

void* Args::ObjectOf(int i, std::string_view typeName, std::type_index type) const {
    // Nil is a valid argument and gives null, so a binding must test the result before using it.
    if (lua_isnoneornil(L_, i)) {
        return nullptr;
    }
    const std::string meta = MetaName(typeName);
    auto* box = static_cast<ObjectBox*>(luaL_testudata(L_, i, meta.c_str()));
    // The result is an untyped pointer, so the C++ type is compared as well as the registered name
    // before it is handed out.
    if (box == nullptr || box->handle == nullptr || box->handle->Type() != type) {
        Fail(typeName, i);
    }
    return box->handle->Get();
}

const ObjectHandle* Args::AnyObject(int i) const {
    if (lua_isnoneornil(L_, i)) {
        return nullptr;
    }
    ObjectBox* box = ScriptObject(L_, i);
    if (box == nullptr) {
        Fail("object", i);
    }
    return box->handle;
}

std::shared_ptr<LuaFunction> Args::Function(int i) const {
    if (lua_type(L_, i) != LUA_TFUNCTION) {
        Fail("function", i);
    }
    EnvCore* core = CoreOf(L_);
    // luaL_ref pops what it stores, so a copy is pushed and the argument stays in place. The
    // registry entry keeps the function from being collected until the LuaFunction releases it.
    lua_pushvalue(L_, i);
    const int ref = luaL_ref(L_, LUA_REGISTRYINDEX);
    ++core->held;
    return std::make_shared<LuaFunction>(core->self, ref);
}

void Args::PushNil() {
    lua_pushnil(L_);
    ++results_;
}
void Args::PushBoolean(bool value) {
    lua_pushboolean(L_, value ? 1 : 0);
    ++results_;
}
void Args::PushInteger(std::int64_t value) {
    lua_pushinteger(L_, static_cast<lua_Integer>(value));
    ++results_;
}
void Args::PushNumber(double value) {
    lua_pushnumber(L_, value);
    ++results_;
}
void Args::PushString(std::string_view value) {
    lua_pushlstring(L_, value.data(), value.size());
    ++results_;
}
void Args::PushObject(std::string_view typeName, std::unique_ptr<ObjectHandle> handle) {
    if (handle == nullptr || handle->Get() == nullptr) {
        PushNil();
        return;
    }
    auto* box = static_cast<ObjectBox*>(lua_newuserdatauv(L_, sizeof(ObjectBox), 0));
    // Filled in only after the metatable is found. If the type is unknown, the throw leaves the
    // handle with its unique_ptr, and no userdata owns it.
    box->handle = nullptr;
    const std::string meta = MetaName(typeName);
    if (luaL_getmetatable(L_, meta.c_str()) != LUA_TTABLE) {
        lua_pop(L_, 2);
        throw ScriptError("type " + std::string(typeName) + " is not known to scripts");
    }
    lua_setmetatable(L_, -2);
    box->handle = handle.release();
    ++results_;
}

// --- LuaEnv -----------------------------------------------------------------------------------

LuaEnv::LuaEnv(std::string name, Limits limits) : core_(std::make_shared<EnvCore>()) {
    core_->name = std::move(name);
    core_->limits = limits;
    core_->self = core_;
    lua_State* L = lua_newstate(&CappedAlloc, core_.get());
    if (L == nullptr) {
        throw std::bad_alloc();
    }
    core_->L = L;
    *static_cast<EnvCore**>(lua_getextraspace(L)) = core_.get();
    lua_atpanic(L, &Panic);
    // Runs before any CallGuard exists, so opening the libraries is counted but not capped.
    OpenSafeLibraries(L);
    luaL_newmetatable(L, kFunctionMeta);
    lua_pushcfunction(L, &FunctionGc);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    lua_sethook(L, &CountHook, LUA_MASKCOUNT, kHookStep);
}

LuaEnv::~LuaEnv() {
    // Closing runs the finalizers and frees every block through CappedAlloc, so the core must
    // still be there. The null pointer then tells a LuaFunction that briefly holds the core that
    // the interpreter is gone.
    lua_close(core_->L);
    core_->L = nullptr;
}

const std::string& LuaEnv::name() const {
    return core_->name;
}
lua_State* LuaEnv::state() const {
    return core_->L;
}
std::size_t LuaEnv::MemoryInUse() const {
    return core_->used;
}
int LuaEnv::HeldFunctions() const {
    return core_->held;
}

namespace {

// Loads and calls a chunk under the limits; leaves nresults values above base + 1 on success.
int ProtectedRun(EnvCore& core, std::string_view text, std::string_view chunkName, int nresults,
                 std::string& error) {
    lua_State* L = core.L;
    lua_pushcfunction(L, &MessageHandler);
    const int handler = lua_gettop(L);
    // The leading "=" makes Lua show the chunk name unchanged in messages.
    const std::string chunk = "=" + std::string(chunkName);
    int status = LUA_OK;
    {
        // The guard also covers loading, so the memory cap holds while text is compiled. It ends
        // with this block, so the error handling below runs without the cap.
        CallGuard guard(core);
        status = luaL_loadbufferx(L, text.data(), text.size(), chunk.c_str(), "t");
        if (status == LUA_OK) {
            status = lua_pcall(L, 0, nresults, handler);
        }
    }
    if (status != LUA_OK) {
        const char* msg = lua_tostring(L, -1);
        error = msg != nullptr ? msg : "error object is not a string";
        // A full collection returns what the failed script left behind, so the next run does not
        // start close to the cap.
        lua_gc(L, LUA_GCCOLLECT);
    }
    return status;
}

}  // namespace

LuaEnv::RunResult LuaEnv::Run(std::string_view text, std::string_view chunkName) {
    lua_State* L = core_->L;
    const int base = lua_gettop(L);
    RunResult result;
    result.ok = ProtectedRun(*core_, text, chunkName, 0, result.error) == LUA_OK;
    // Removes the message handler and any error value, so repeated runs do not grow the stack.
    lua_settop(L, base);
    return result;
}

LuaEnv::Value LuaEnv::Evaluate(std::string_view text, std::string_view chunkName) {
    lua_State* L = core_->L;
    const int base = lua_gettop(L);
    Value value;
    // Lua fills a missing result with nil, so a chunk that returns nothing reports the type "nil".
    // Tables and functions report their type name only.
    value.ok = ProtectedRun(*core_, text, chunkName, 1, value.error) == LUA_OK;
    if (value.ok) {
        value.typeName = luaL_typename(L, -1);
        switch (lua_type(L, -1)) {
            case LUA_TBOOLEAN:
                value.boolean = lua_toboolean(L, -1) != 0;
                break;
            case LUA_TNUMBER:
                value.number = lua_tonumber(L, -1);
                break;
            case LUA_TSTRING:
                value.text = lua_tostring(L, -1);
                break;
            default:
                break;
        }
    }
    lua_settop(L, base);
    return value;
}

void LuaEnv::SetFunction(const std::string& name, Function fn) {
    lua_State* L = core_->L;
    void* memory = lua_newuserdatauv(L, sizeof(FunctionBox), 0);
    new (memory) FunctionBox{std::move(fn), name};
    // Attached only once the box is built, because from here on the collector may run its
    // destructor.
    luaL_setmetatable(L, kFunctionMeta);
    lua_pushcclosure(L, &FunctionThunk, 1);
    lua_setglobal(L, name.c_str());
}

void LuaEnv::SetString(const std::string& name, std::string_view value) {
    lua_pushlstring(core_->L, value.data(), value.size());
    lua_setglobal(core_->L, name.c_str());
}

void LuaEnv::SetNumber(const std::string& name, double value) {
    lua_pushnumber(core_->L, value);
    lua_setglobal(core_->L, name.c_str());
}

void LuaEnv::SetNil(const std::string& name) {
    lua_pushnil(core_->L);
    lua_setglobal(core_->L, name.c_str());
}

bool LuaEnv::IsTypeKnown(std::string_view typeName) const {
    return core_->types.find(typeName) != core_->types.end();
}

bool LuaEnv::RegisterType(const TypeInfo& type) {
    // The first registration of a name wins; a later one changes nothing and returns false.
    if (IsTypeKnown(type.name)) {
        return false;
    }
    // The metatable keeps raw pointers to this copy. Elements of a std::map do not move when
    // others are added, so the pointers hold as more types are registered.
    const TypeInfo& kept = core_->types.emplace(type.name, type).first->second;
    lua_State* L = core_->L;
    luaL_newmetatable(L, MetaName(type.name).c_str());
    lua_pushstring(L, type.name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, kObjectMarker);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&kept));
    lua_pushcclosure(L, &ObjectIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&kept));
    lua_pushcclosure(L, &ObjectNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, &ObjectToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, &ObjectEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &ObjectGc);
    lua_setfield(L, -2, "__gc");
    // getmetatable in a script then returns false instead of this table, so scripts cannot get at
    // its finalizer or its marker.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
    return true;
}

void LuaEnv::SetObject(const std::string& name, std::string_view typeName,
                       std::unique_ptr<ObjectHandle> handle) {
    if (handle == nullptr || handle->Get() == nullptr) {
        SetNil(name);
        return;
    }
    // Checked before anything is pushed, so the throw leaves the stack unchanged and the handle
    // still owned by its unique_ptr.
    if (!IsTypeKnown(typeName)) {
        throw ScriptError("type " + std::string(typeName) + " is not known to scripts");
    }
    lua_State* L = core_->L;
    auto* box = static_cast<ObjectBox*>(lua_newuserdatauv(L, sizeof(ObjectBox), 0));
    box->handle = handle.release();
    luaL_setmetatable(L, MetaName(typeName).c_str());
    lua_setglobal(L, name.c_str());
}

std::string LuaEnv::GlobalType(const std::string& name) {
    lua_State* L = core_->L;
    lua_getglobal(L, name.c_str());
    // An unset global gives "nil", and a registered object gives "userdata" rather than its type's
    // name.
    std::string type = luaL_typename(L, -1);
    lua_pop(L, 1);
    return type;
}

// --- LuaFunction ------------------------------------------------------------------------------

LuaFunction::~LuaFunction() {
    // After the interpreter has closed there is no registry left to release from, so nothing is
    // done.
    if (auto core = core_.lock(); core && core->L != nullptr) {
        luaL_unref(core->L, LUA_REGISTRYINDEX, ref_);
        --core->held;
    }
}

LuaEnv::RunResult LuaFunction::Call() {
    LuaEnv::RunResult result;
    auto core = core_.lock();
    // A function that outlived its interpreter reports an ordinary failure instead of touching the
    // closed state.
    if (!core || core->L == nullptr) {
        result.ok = false;
        result.error = "the script's interpreter is gone";
        return result;
    }
    lua_State* L = core->L;
    const int base = lua_gettop(L);
    lua_pushcfunction(L, &MessageHandler);
    const int handler = lua_gettop(L);
    int status = LUA_OK;
    {
        CallGuard guard(*core);
        // Fetches the function stored by Args::Function; the call passes no arguments and drops
        // all results.
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
        status = lua_pcall(L, 0, 0, handler);
    }
    if (status != LUA_OK) {
        const char* msg = lua_tostring(L, -1);
        result.ok = false;
        result.error = msg != nullptr ? msg : "error object is not a string";
        lua_gc(L, LUA_GCCOLLECT);
    }
    lua_settop(L, base);
    return result;
}

}  // namespace engine::script
