#pragma once

#include <string>
#include <utility>

#include "engine/net/Record.h"

namespace Tarsel {

// One owned club: its type name, its level (the club of a course type), its club set and its
// model variant. `tag` is carried along and never compared.
struct Item {
    std::string type;
    std::string level;
    std::string level2;
    std::string model;
    std::string tag;

    Item() = default;
    Item(std::string type_, std::string level_, std::string level2_, std::string model_)
        : type(std::move(type_)),
          level(std::move(level_)),
          level2(std::move(level2_)),
          model(std::move(model_)) {}

    bool operator==(const Item& other) const {
        return type == other.type && level == other.level && level2 == other.level2 &&
               model == other.model;
    }
    // The same club whatever its model.
    bool SameClub(const Item& other) const {
        return type == other.type && level == other.level && level2 == other.level2;
    }
};
ENGINE_RECORD(Item, type, level, level2, model, tag);

}  // namespace Tarsel
