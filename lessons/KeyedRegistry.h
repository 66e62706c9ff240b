#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarsel {

// A lesson scene's list of objects by key, mapped when the registry wakes. The first registry
// of a kind is its Instance while it lives (a handle, so a registry whose scene has gone reads
// as none and the next one takes its place).
template <class Self, class Key, class Entry>
class KeyedRegistry : public engine::Component {
public:
    static Self* Instance() { return instance_->get(); }

    void OnCreate() override {
        if (!*instance_) {
            *instance_ = static_cast<Self*>(this);
        }
        map_.clear();
        for (const Entry& entry : list) {
            const Key key = Self::KeyOf(entry);
            if (map_.count(key) != 0) {
                // The map keeps the entries before the repeated key.
                engine::Log::Error("An item with the same key has already been added. Key: " +
                                   engine::EnumName(key));
                break;
            }
            map_.emplace(key, entry);
        }
    }

    std::vector<Entry> list;

protected:
    const Entry* Find(Key key, const char* kind) const {
        auto found = map_.find(key);
        if (found == map_.end()) {
            engine::Log::Error(std::string(kind) + engine::EnumName(key) +
                               "] not added on the collection");
            return nullptr;
        }
        return &found->second;
    }

private:
    std::map<Key, Entry> map_;
    inline static engine::WorldLocal<engine::Ref<Self>> instance_;
};

}  // namespace Tarsel
