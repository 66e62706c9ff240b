/*
 * Turns a NetValue tree into wire bytes, back into a value, and into text for logs. Encode walks
 * the value with a Writer, which appends a tag and then the payload and calls itself for array
 * items; Decode walks the bytes with a Reader, which expects the same layout and moves one cursor
 * through them. The first failure in a Reader ends the whole walk, and its reason is handed up to
 * the caller of Decode. The writing, reading and text code each switch over the same type list, so
 * a new type needs a case in all of them.
 */
#include "engine/net/realtime/NetValue.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

class Writer {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    // Copies the bytes of `v` as they lie in memory, so the machine's order is the wire order: the
    // Int 258 goes out as 02 01 00 00.
    template <class T>
    void Raw(T v) {
        // No byte is swapped below, so a big-endian build has to stop here instead of writing
        // values its peers would misread.
        static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    // The TryGet results are dereferenced unchecked because type() is the variant's own index: the
    // case that runs names the alternative that is held. The text "hi" becomes 07, then 02 00 00
    // 00, then its two bytes.
    void Value(const NetValue& v) {
        Byte(static_cast<std::uint8_t>(v.type()));
        switch (v.type()) {
            case NetValue::Type::Null:
                break;
            case NetValue::Type::Bool:
                Byte(*v.TryGet<bool>() ? 1 : 0);
                break;
            case NetValue::Type::Byte:
                Byte(*v.TryGet<std::uint8_t>());
                break;
            case NetValue::Type::Int:
                Raw(*v.TryGet<std::int32_t>());
                break;
            case NetValue::Type::Long:
                Raw(*v.TryGet<std::int64_t>());
                break;
            case NetValue::Type::Float:
                Raw(*v.TryGet<float>());
                break;
            case NetValue::Type::Double:
                Raw(*v.TryGet<double>());
                break;
            case NetValue::Type::String: {
                const std::string& s = *v.TryGet<std::string>();
                // Counts bytes, not characters. No terminator follows, so a text may itself
                // contain zero bytes.
                Raw(static_cast<std::uint32_t>(s.size()));
                out.insert(out.end(), s.begin(), s.end());
                break;
            }
            case NetValue::Type::Vector3: {
                const Vector3& p = *v.TryGet<Vector3>();
                // Written one component at a time, so struct padding cannot reach the wire; the
                // Reader takes them in this same order.
                Raw(p.x);
                Raw(p.y);
                Raw(p.z);
                break;
            }
            case NetValue::Type::Quaternion: {
                const Quaternion& q = *v.TryGet<Quaternion>();
                Raw(q.x);
                Raw(q.y);
                Raw(q.z);
                Raw(q.w);
                break;
            }
            case NetValue::Type::Array: {
                const NetValue::Array& a = *v.TryArray();
                // Each item brings its own tag, so one array may mix types. An empty array is just
                // the tag and a zero count, five bytes.
                Raw(static_cast<std::uint32_t>(a.size()));
                for (const NetValue& item : a) {
                    Value(item);
                }
                break;
            }
        }
    }
    std::vector<std::uint8_t> out;
};

// Every read compares its size with Left() before moving `pos_`, so the cursor stays within the
// buffer and the subtraction in Left() cannot wrap around.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : in_(bytes) {}

    // Reads one value at the cursor. `v` is assigned only after the whole value has been read; on
    // failure the cursor stays where reading stopped, so a failed Reader cannot be resumed.
    bool Value(NetValue& v, std::size_t depth) {
        // The outermost value has depth 0: a value inside 16 nested arrays is still read, one
        // inside 17 is refused. This bounds the recursion whatever the bytes say.
        if (depth > NetCodec::kMaxDepth) {
            return Fail("nested deeper than " + std::to_string(NetCodec::kMaxDepth));
        }
        std::uint8_t tag = 0;
        if (!Byte(tag)) {
            return false;
        }
        // A tag without an enumerator matches no case and drops to the Fail below the switch. A
        // message that starts with 11 gives "unknown type tag 11 at byte 1", as the tag has
        // already been consumed.
        switch (static_cast<NetValue::Type>(tag)) {
            case NetValue::Type::Null:
                v = NetValue();
                return true;
            case NetValue::Type::Bool: {
                std::uint8_t b = 0;
                if (!Byte(b)) {
                    return false;
                }
                if (b > 1) {
                    return Fail("a flag that is neither 0 nor 1");
                }
                v = NetValue(b == 1);
                return true;
            }
            case NetValue::Type::Byte: {
                std::uint8_t b = 0;
                if (!Byte(b)) {
                    return false;
                }
                v = NetValue(b);
                return true;
            }
            case NetValue::Type::Int:
                return Scalar<std::int32_t>(v);
            case NetValue::Type::Long:
                return Scalar<std::int64_t>(v);
            case NetValue::Type::Float:
                return Scalar<float>(v);
            case NetValue::Type::Double:
                return Scalar<double>(v);
            case NetValue::Type::String: {
                std::uint32_t n = 0;
                if (!Raw(n)) {
                    return false;
                }
                // Checked before the string is built, so a false count cannot cause an allocation
                // or a read past the end. With a count of 5 and 3 bytes left the text is refused.
                if (n > Left()) {
                    return Fail("a text longer than the message");
                }
                v = NetValue(std::string(reinterpret_cast<const char*>(in_.data() + pos_), n));
                pos_ += n;
                return true;
            }
            case NetValue::Type::Vector3: {
                Vector3 p;
                if (!Raw(p.x) || !Raw(p.y) || !Raw(p.z)) {
                    return false;
                }
                v = NetValue(p);
                return true;
            }
            case NetValue::Type::Quaternion: {
                Quaternion q;
                if (!Raw(q.x) || !Raw(q.y) || !Raw(q.z) || !Raw(q.w)) {
                    return false;
                }
                v = NetValue(q);
                return true;
            }
            case NetValue::Type::Array: {
                std::uint32_t n = 0;
                if (!Raw(n)) {
                    return false;
                }
                // Every item takes at least its tag byte: a count beyond that is a lie.
                if (n > Left()) {
                    return Fail("an array longer than the message");
                }
                // Starts as `n` null items that are filled in place. One bad item abandons them
                // all, as `v` is not assigned until the loop is done.
                NetValue::Array items(n);
                for (NetValue& item : items) {
                    if (!Value(item, depth + 1)) {
                        return false;
                    }
                }
                v = NetValue(std::move(items));
                return true;
            }
        }
        return Fail("unknown type tag " + std::to_string(tag));
    }

    bool AtEnd() const { return pos_ == in_.size(); }
    std::size_t Left() const { return in_.size() - pos_; }
    std::string error;

private:
    // Keeps the first reason only, and returns false so that callers can fail in one statement.
    // The position is where the cursor stood: an over-long text at the start of a message reports
    // byte 5, after its tag and count.
    bool Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why) + " at byte " + std::to_string(pos_);
        }
        return false;
    }
    bool Byte(std::uint8_t& b) {
        if (Left() < 1) {
            return Fail("message ends early");
        }
        b = in_[pos_++];
        return true;
    }
    // Copied with memcpy because the cursor is often unaligned: an Int that opens a message has
    // its value at byte 1.
    template <class T>
    bool Raw(T& v) {
        if (Left() < sizeof(T)) {
            return Fail("message ends early");
        }
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    template <class T>
    bool Scalar(NetValue& v) {
        T x{};
        if (!Raw(x)) {
            return false;
        }
        v = NetValue(x);
        return true;
    }

    // Held by reference, so the buffer must outlive the Reader.
    const std::vector<std::uint8_t>& in_;
    std::size_t pos_ = 0;
};

// For people, not for parsing: quotes inside a text are not escaped, and std::to_string gives
// floating-point numbers six decimals, so 1.5 prints as 1.500000.
void Append(std::string& out, const NetValue& v) {
    switch (v.type()) {
        case NetValue::Type::Null:
            out += "null";
            break;
        case NetValue::Type::Bool:
            out += *v.TryGet<bool>() ? "true" : "false";
            break;
        case NetValue::Type::Byte:
            out += std::to_string(*v.TryGet<std::uint8_t>());
            break;
        case NetValue::Type::Int:
            out += std::to_string(*v.TryGet<std::int32_t>());
            break;
        case NetValue::Type::Long:
            out += std::to_string(*v.TryGet<std::int64_t>());
            break;
        case NetValue::Type::Float:
            out += std::to_string(*v.TryGet<float>());
            break;
        case NetValue::Type::Double:
            out += std::to_string(*v.TryGet<double>());
            break;
        case NetValue::Type::String:
            out += "\"" + *v.TryGet<std::string>() + "\"";
            break;
        case NetValue::Type::Vector3: {
            const Vector3& p = *v.TryGet<Vector3>();
            out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                   std::to_string(p.z) + ")";
            break;
        }
        case NetValue::Type::Quaternion: {
            const Quaternion& q = *v.TryGet<Quaternion>();
            out += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + "," +
                   std::to_string(q.z) + "," + std::to_string(q.w) + ")";
            break;
        }
        case NetValue::Type::Array: {
            out += "[";
            bool first = true;
            for (const NetValue& item : *v.TryArray()) {
                if (!first) {
                    out += ",";
                }
                first = false;
                Append(out, item);
            }
            out += "]";
            break;
        }
    }
}

}  // namespace

std::string NetValue::ToString() const {
    std::string out;
    Append(out, *this);
    return out;
}

// The names end up in messages such as "argument 0 is a text". A value outside the enumeration
// falls through to "?", and leaving out a default label lets compilers warn about a forgotten
// type.
const char* NetTypeName(NetValue::Type type) {
    switch (type) {
        case NetValue::Type::Null:
            return "null";
        case NetValue::Type::Bool:
            return "bool";
        case NetValue::Type::Byte:
            return "byte";
        case NetValue::Type::Int:
            return "int";
        case NetValue::Type::Long:
            return "long";
        case NetValue::Type::Float:
            return "float";
        case NetValue::Type::Double:
            return "double";
        case NetValue::Type::String:
            return "text";
        case NetValue::Type::Vector3:
            return "vector3";
        case NetValue::Type::Quaternion:
            return "quaternion";
        case NetValue::Type::Array:
            return "array";
    }
    return "?";
}

namespace NetCodec {

std::vector<std::uint8_t> Encode(const NetValue& value) {
    Writer w;
    w.Value(value);
    // `w.out` is a member of a local, which a return does not move by itself; without std::move
    // the buffer would be copied.
    return std::move(w.out);
}

// `error` may be null, and it is left untouched on success.
std::optional<NetValue> Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    // Refused before any byte is read. A message of exactly 262144 bytes still passes.
    if (bytes.size() > kMaxMessageBytes) {
        if (error != nullptr) {
            *error = "message of " + std::to_string(bytes.size()) + " bytes is too long";
        }
        return std::nullopt;
    }
    Reader r(bytes);
    NetValue v;
    if (!r.Value(v, 0)) {
        if (error != nullptr) {
            *error = r.error;
        }
        return std::nullopt;
    }
    // One message holds exactly one value: the bytes 00 00 are a Null followed by a leftover byte,
    // and are refused.
    if (!r.AtEnd()) {
        if (error != nullptr) {
            *error = std::to_string(r.Left()) + " bytes after the value";
        }
        return std::nullopt;
    }
    return v;
}

}  // namespace NetCodec

}  // namespace engine
