#pragma once

namespace engine::script {
class LuaEnv;
}

namespace Tarsel {

// A lesson scene's list of objects that lesson scripts reach by name.
class IReferenceContainer {
public:
    virtual ~IReferenceContainer() = default;
    // Makes the elements' type known to the interpreter.
    virtual void RegisterType(engine::script::LuaEnv& env) = 0;
    // Binds every element as a global named after it; a later one of the same name wins.
    virtual void BindVariables(engine::script::LuaEnv& env) = 0;
};

}  // namespace Tarsel
