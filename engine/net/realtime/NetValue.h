#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One value of a real-time payload: what events, remote calls and room properties carry.
class NetValue {
public:
    enum class Type : std::uint8_t {
        Null = 0,
        Bool = 1,
        Byte = 2,
        Int = 3,
        Long = 4,
        Float = 5,
        Double = 6,
        String = 7,
        Vector3 = 8,
        Quaternion = 9,
        Array = 10,
    };
    using Array = std::vector<NetValue>;

    NetValue() = default;
    NetValue(bool v) : value_(v) {}
    NetValue(std::uint8_t v) : value_(v) {}
    NetValue(std::int32_t v) : value_(v) {}
    NetValue(std::int64_t v) : value_(v) {}
    NetValue(float v) : value_(v) {}
    NetValue(double v) : value_(v) {}
    NetValue(std::string v) : value_(std::move(v)) {}
    NetValue(const char* v) : value_(std::string(v)) {}
    NetValue(const engine::Vector3& v) : value_(v) {}
    NetValue(const engine::Quaternion& v) : value_(v) {}
    NetValue(Array v) : value_(std::move(v)) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return type() == Type::Null; }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    // The value when it has exactly that type.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }
    const Array* TryArray() const { return std::get_if<Array>(&value_); }

    bool operator==(const NetValue& other) const = default;

    // Short text for log lines ("[1,true,\"a\"]").
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, float, double,
                 std::string, engine::Vector3, engine::Quaternion, Array>
        value_;
};

const char* NetTypeName(NetValue::Type type);

// The wire form: one tag byte per value, then the value little-endian; texts and arrays carry a
// 32-bit count first.
namespace NetCodec {
// Limits that a received message must keep: anything beyond them is refused, never allocated.
inline constexpr std::size_t kMaxMessageBytes = 256 * 1024;
inline constexpr std::size_t kMaxDepth = 16;

std::vector<std::uint8_t> Encode(const NetValue& value);
// The value, or the reason the bytes are not one well-formed value (trailing bytes included).
std::optional<NetValue> Decode(const std::vector<std::uint8_t>& bytes, std::string* error);
}  // namespace NetCodec

}  // namespace engine
