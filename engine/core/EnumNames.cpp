/*
 * Builds the name and value tables behind ENGINE_ENUM and looks members up in them. While a
 * collector lives, each EnumValue declared on that thread appends its number to the collector's
 * vector; MakeEnumTable then pairs those numbers by position with the names cut from the list's
 * text.
 */
#include "engine/core/EnumNames.h"

#include <charconv>

#include "engine/core/TextUtil.h"

namespace engine {

using text::EqualsIgnoreCase;
using text::Trim;

namespace {

thread_local std::vector<long long>* collecting = nullptr;

}  // namespace

namespace detail {

// Remembers the collector it displaces, so nested ones must end in reverse order, as scopes do.
EnumValueCollector::EnumValueCollector(std::vector<long long>& values) : previous_(collecting) {
    collecting = &values;
}

EnumValueCollector::~EnumValueCollector() {
    collecting = previous_;
}

void EnumValueCollector::Add(long long value) {
    if (collecting != nullptr) {
        collecting->push_back(value);
    }
}

// Classic, Points, Distance = 2, None = 8 collects 0, 1, 2, 8: the first is 0, and later ones add
// 1 to the last value.
long long EnumValueCollector::Next() {
    return collecting == nullptr || collecting->empty() ? 0 : collecting->back() + 1;
}

EnumTable MakeEnumTable(const char* fullName, const char* enumeratorList,
                        std::vector<long long> values) {
    EnumTable table;
    table.fullName = fullName;
    std::string_view rest = enumeratorList;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const auto equals = item.find('=');
        item = Trim(item.substr(0, equals));
        if (!item.empty()) {
            table.names.emplace_back(item);
        }
    }
    table.values = std::move(values);
    // Equal lengths let the lookups index one vector with a position from the other.
    table.values.resize(table.names.size());
    return table;
}

}  // namespace detail

// When members share a value, the first declared wins; an unknown value gives an empty view.
std::string_view EnumTable::NameOf(long long value) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return names[i];
        }
    }
    return {};
}

std::optional<long long> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    text = Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (ignoreCase ? EqualsIgnoreCase(names[i], text) : names[i] == text) {
            return values[i];
        }
    }
    // A number is accepted only when it is the value of a member.
    long long number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so "+2" is read from the 2.
    if (*first == '+') {
        ++first;
    }
    auto [end, ec] = std::from_chars(first, last, number);
    // Text left over after the digits, as in "2x", rejects the whole.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    for (long long v : values) {
        if (v == number) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace engine
