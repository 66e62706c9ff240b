#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ClassNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates objects from their full class name ("Tarsel.Platform.PlatformInitializerDummy").
// Classes register once at start-up, with every base they may be created as; the table is the
// same for every world.
class ClassRegistry {
public:
    template <class T, class... Bases>
    static bool Register(std::string fullName) {
        Entry entry;
        (entry.casts.emplace(
             std::type_index(typeid(Bases)),
             [](void* created) -> void* { return static_cast<Bases*>(static_cast<T*>(created)); }),
         ...);
        entry.casts.emplace(std::type_index(typeid(T)), [](void* created) { return created; });
        entry.create = [] { return static_cast<void*>(new T()); };
        Table()[std::move(fullName)] = std::move(entry);
        return true;
    }

    static bool Contains(std::string_view fullName);

    // A new object of the named class as a Base. Throws ClassNotFoundError for an unknown name
    // and std::bad_cast when the class was not registered as a Base.
    template <class Base>
    static std::unique_ptr<Base> Create(std::string_view fullName) {
        const Entry& entry = Find(fullName);
        auto cast = entry.casts.find(std::type_index(typeid(Base)));
        if (cast == entry.casts.end()) {
            throw std::bad_cast();
        }
        void* created = entry.create();
        return std::unique_ptr<Base>(static_cast<Base*>(cast->second(created)));
    }

    // Like Create, but empty (and nothing logged) where Create would throw.
    template <class Base>
    static std::unique_ptr<Base> TryCreate(std::string_view fullName) {
        if (!Contains(fullName)) {
            return nullptr;
        }
        const Entry& entry = Find(fullName);
        if (entry.casts.find(std::type_index(typeid(Base))) == entry.casts.end()) {
            return nullptr;
        }
        return Create<Base>(fullName);
    }

    static std::vector<std::string> Names();

private:
    struct Entry {
        std::unordered_map<std::type_index, void* (*)(void*)> casts;
        void* (*create)() = nullptr;
    };
    static std::unordered_map<std::string, Entry>& Table();
    static const Entry& Find(std::string_view fullName);
};

}  // namespace engine

// Registers a class for creation by name, e.g.
//   ENGINE_REGISTER_CLASS(Tarsel::Platform::PlatformInitializerDummy,
//                         "Tarsel.Platform.PlatformInitializerDummy", Tarsel::IInitializer)
#define ENGINE_REGISTER_CLASS_JOIN2(a, b) a##b
#define ENGINE_REGISTER_CLASS_JOIN(a, b) ENGINE_REGISTER_CLASS_JOIN2(a, b)
#define ENGINE_REGISTER_CLASS(Type, fullName, ...)                                   \
    static const bool ENGINE_REGISTER_CLASS_JOIN(engineClassRegistered_, __LINE__) = \
        ::engine::ClassRegistry::Register<Type __VA_OPT__(, ) __VA_ARGS__>(fullName)
