#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Tarsel {

// The named state assets of one kind, loaded together so that they may name each other (cycles
// included). The library owns them for as long as the content is loaded; machines keep plain
// pointers. Problems are kept in `errors` (and logged) with the asset's name.
template <class TState>
class StateAssets {
public:
    // A new asset under `name`; none (and an error) when the name is taken or empty.
    TState* Add(const std::string& name) { return AddAs<TState>(name); }
    // The same with a concrete kind of state.
    template <class TConcrete>
    TConcrete* AddAs(const std::string& name) {
        if (name.empty() || assets_.count(name) != 0) {
            Report("State asset \"" + name + "\" is defined twice or has no name");
            return nullptr;
        }
        auto state = std::make_unique<TConcrete>();
        state->name = name;
        TConcrete* raw = state.get();
        assets_.emplace(name, std::move(state));
        return raw;
    }

    TState* Find(std::string_view name) const {
        auto it = assets_.find(std::string(name));
        return it == assets_.end() ? nullptr : it->second.get();
    }

    // A reference from `owner`'s field `field` to `target`: an empty name is none; a name that no
    // asset has is reported and read as none.
    TState* Resolve(const std::string& owner, std::string_view field, std::string_view target) {
        if (target.empty()) {
            return nullptr;
        }
        TState* state = Find(target);
        if (state == nullptr) {
            Report("State asset \"" + owner + "\" names a state that does not exist in " +
                   std::string(field) + ": \"" + std::string(target) + "\"");
        }
        return state;
    }

    void Report(std::string message) {
        engine::Log::Error(message);
        errors.push_back(std::move(message));
    }

    std::size_t size() const { return assets_.size(); }
    void ForEach(const std::function<void(TState&)>& visit) const {
        for (const auto& [name, state] : assets_) {
            visit(*state);
        }
    }

    std::vector<std::string> errors;

private:
    std::map<std::string, std::unique_ptr<TState>, std::less<>> assets_;
};

}  // namespace Tarsel
