/*
 * Reduces the inventory text a client sends to the known members with checked types, and builds
 * the inventory a new player starts with. Validate holds the text against the JSON limits, parses
 * it, then copies the known members into a fresh object; a mismatch goes through Refuse, which
 * throws. PrepareField puts the result back into the form, so a handler that reads "inventory"
 * afterwards gets the validated text.
 */
#include "server/services/PlayerInventory.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/net/JsonLimits.h"
#include "engine/net/JsonObjectMap.h"
#include "server/Form.h"
#include "server/ServiceRefusal.h"

namespace golfserver {

namespace {

using Json = nlohmann::ordered_json;
// What the client's text parses into: finding members does not slow down with their number.
using Parsed = nlohmann::basic_json<engine::JsonObjectMap>;

// The parser stores non-negative integers as unsigned, so that case has to come first:
// 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass. 2147483647 is
// accepted and 2147483648 is not. A number written as 3.0 is a floating-point value and is
// refused.
template <class J>
bool IsInt32(const J& value) {
    if (value.is_number_unsigned()) {
        return value.template get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

[[noreturn]] void Refuse(const std::string& why) {
    throw ServiceRefusal("field \"inventory\" " + why);
}

}  // namespace

Json PlayerInventory::Default() {
    Json item;
    item["type"] = "Putt";
    item["level"] = "Basic";
    item["level2"] = "";
    item["model"] = "";
    item["tag"] = "";
    Json inventory;
    inventory["items"] = Json::array({item});
    // 0 is the index of the single item made above.
    inventory["equipped"] = Json::array({0});
    inventory["cv19promo"] = 0;
    return inventory;
}

Json PlayerInventory::Validate(std::string_view text) {
    // Depth costs nothing here (parsing and freeing a tree do not recurse, and only the known
    // members are kept); width costs time inside the request.
    if (const std::string problem =
            engine::JsonLimitProblem(text, std::numeric_limits<std::size_t>::max());
        !problem.empty()) {
        Refuse("holds " + problem);
    }
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // ends in a ServiceRefusal like the other bad input.
    const Parsed parsed = Parsed::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Refuse("is not a JSON object");
    }
    // Only the members the client reads are kept: the rest would be ignored by it anyway, and
    // dropping them keeps arbitrary nesting out of the stored record.
    Json inventory = Json::object();
    // An absent member stays absent instead of getting a default, so the text {} validates to an
    // empty object.
    if (const auto items = parsed.find("items"); items != parsed.end()) {
        if (!items->is_array()) {
            Refuse("has \"items\" that is not a list");
        }
        Json kept = Json::array();
        for (const auto& item : *items) {
            if (!item.is_object()) {
                Refuse("has an item that is not an object");
            }
            Json keptItem = Json::object();
            // Fields are written in this order whatever order the client used, and a missing one
            // is skipped.
            for (const char* field : {"type", "level", "level2", "model", "tag"}) {
                const auto member = item.find(field);
                if (member == item.end()) {
                    continue;
                }
                if (!member->is_string()) {
                    Refuse(std::string("has an item whose \"") + field + "\" is not a text");
                }
                keptItem[field] = member->get<std::string>();
            }
            kept.push_back(std::move(keptItem));
        }
        inventory["items"] = std::move(kept);
    }
    if (const auto equipped = parsed.find("equipped"); equipped != parsed.end()) {
        if (!equipped->is_array()) {
            Refuse("has \"equipped\" that is not a list");
        }
        for (const auto& index : *equipped) {
            if (!IsInt32(index)) {
                Refuse("has an equipped index that is not a 32-bit integer");
            }
        }
        // The list can be copied whole because the loop has shown it to hold plain integers, with
        // nothing nested inside.
        inventory["equipped"] = Json(*equipped);
    }
    if (const auto promo = parsed.find("cv19promo"); promo != parsed.end()) {
        if (!IsInt32(*promo)) {
            Refuse("has \"cv19promo\" that is not a 32-bit integer");
        }
        inventory["cv19promo"] = Json(*promo);
    }
    return inventory;
}

// The handlers store this text without looking at it again, so a service that stores "inventory"
// must have this function registered as its preparation.
void PlayerInventory::PrepareField(Form& form) {
    form.Set("inventory", Validate(form.Require("inventory")).dump());
}

}  // namespace golfserver
