#pragma once

#include <cctype>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names and values of an enumeration declared with ENGINE_ENUM, in declaration order.
struct EnumTable {
    std::string fullName;  // "Tarsel.ScoreType"
    std::vector<std::string> names;
    std::vector<long long> values;

    std::string_view NameOf(long long value) const;
    // A member by name (optionally ignoring case) or by the decimal number of a member's value.
    std::optional<long long> Parse(std::string_view text, bool ignoreCase) const;
};

namespace detail {
// Collects the values of an enumerator list in order: declaring one EnumValue per enumerator,
// with the same initialisers, repeats the enum's own numbering.
class EnumValueCollector {
public:
    explicit EnumValueCollector(std::vector<long long>& values);
    ~EnumValueCollector();
    static void Add(long long value);
    static long long Next();

private:
    std::vector<long long>* previous_;
};

struct EnumValue {
    long long value;
    EnumValue() : value(EnumValueCollector::Next()) { EnumValueCollector::Add(value); }
    EnumValue(long long v) : value(v) { EnumValueCollector::Add(value); }
    operator long long() const { return value; }
};

EnumTable MakeEnumTable(const char* fullName, const char* enumeratorList,
                        std::vector<long long> values);
}  // namespace detail

template <class E>
concept NamedEnum = requires(E e) {
    { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& EnumInfo() {
    return EnumTableOf(E{});
}

// The member's name, or its number when the value names no member.
template <NamedEnum E>
std::string EnumName(E value) {
    const long long v = static_cast<long long>(value);
    std::string_view name = EnumInfo<E>().NameOf(v);
    return name.empty() ? std::to_string(v) : std::string(name);
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = true) {
    auto v = EnumInfo<E>().Parse(text, ignoreCase);
    if (!v) {
        return std::nullopt;
    }
    return static_cast<E>(*v);
}

template <NamedEnum E>
bool EnumIsDefined(long long value) {
    return !EnumInfo<E>().NameOf(value).empty();
}

}  // namespace engine

// The body of an enumeration's table function: values collected by repeating the enumerator
// list as declarations, names parsed from the list's text.
#define ENGINE_ENUM_TABLE_BODY(fullName, ...)                                              \
    static const ::engine::EnumTable table = [] {                                          \
        std::vector<long long> values;                                                     \
        {                                                                                  \
            ::engine::detail::EnumValueCollector collect(values);                          \
            [[maybe_unused]] ::engine::detail::EnumValue __VA_ARGS__;                      \
        }                                                                                  \
        return ::engine::detail::MakeEnumTable(fullName, #__VA_ARGS__, std::move(values)); \
    }();                                                                                   \
    return table;

// Declares `enum class Name { ... }` and its name table, e.g.
//   ENGINE_ENUM(ScoreType, "Tarsel.ScoreType", Classic, Points, Distance = 2, None = 8)
#define ENGINE_ENUM(Name, fullName, ...)                  \
    enum class Name { __VA_ARGS__ };                      \
    inline const ::engine::EnumTable& EnumTableOf(Name) { \
        ENGINE_ENUM_TABLE_BODY(fullName, __VA_ARGS__)     \
    }

// The same for an enumeration declared inside a class (found through the class by lookup).
#define ENGINE_NESTED_ENUM(Name, fullName, ...)           \
    enum class Name { __VA_ARGS__ };                      \
    friend const ::engine::EnumTable& EnumTableOf(Name) { \
        ENGINE_ENUM_TABLE_BODY(fullName, __VA_ARGS__)     \
    }
