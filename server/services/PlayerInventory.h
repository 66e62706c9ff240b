#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace golfserver {

class Form;

// The inventory the player record carries: {"items": [{"type", "level", "level2", "model",
// "tag"}], "equipped": [indices], "cv19promo": n}. The client reads it back at every login and
// fails on a member of the wrong type, so nothing else is ever stored.
class PlayerInventory {
public:
    // A new player's inventory: the basic putter, equipped.
    static nlohmann::ordered_json Default();
    // The inventory with the members the client reads; throws ServiceRefusal when the text is
    // not an inventory (a malformed or too wide or deep text among them).
    static nlohmann::ordered_json Validate(std::string_view text);
    // Replaces the form's "inventory" with its validated text; runs before the database lock.
    static void PrepareField(Form& form);
};

}  // namespace golfserver
