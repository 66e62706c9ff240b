/*
 * Turns a ball's status into a keyless JSON list and back, checking every value on the way in.
 * ToList writes by position, and FromList reads in the same order through a ListReader, which
 * moves one slot per call and keeps the first fault. After a fault the later reads do nothing, so
 * FromList can call them in a row and ask for the error near the end. Values gather in a local
 * status that reaches the caller only once the whole list has passed. A change to the order or
 * number of values has to be made in both functions and in kCount.
 */
#include "shot/BallStatus.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "engine/net/Record.h"

namespace Tarsel {

namespace {

engine::Json VectorJson(const engine::Vector3& v) {
    return engine::ToJson(v);
}

// Reads the values of a list one after the other and remembers the first fault.
class ListReader {
public:
    // The reader holds a reference to the list and views of the texts, not copies, so all of them
    // must outlive it.
    ListReader(const engine::Json& list, std::string_view what) : list_(list), what_(what) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Does no bounds check: the caller must have compared the list's size with the number of reads
    // it will make. The index starts at 0 and is raised first, so it is the 1-based position that
    // error texts show. After a fault it returns null, which makes each typed read leave its
    // output alone.
    const engine::Json* Next(std::string_view name) {
        ++index_;
        name_ = name;
        if (!ok()) {
            return nullptr;
        }
        return &list_[index_ - 1];
    }

    void Bool(std::string_view name, bool& out) {
        const engine::Json* v = Next(name);
        if (v == nullptr) {
            return;
        }
        if (!v->is_boolean()) {
            Fail("expected true or false, found " + std::string(v->type_name()));
            return;
        }
        out = v->get<bool>();
    }

    // The default minimum is the lowest finite float, so without a third argument only the type
    // and finiteness checks can fail.
    void Float(std::string_view name, float& out, float min = -std::numeric_limits<float>::max()) {
        const engine::Json* v = Next(name);
        if (v == nullptr) {
            return;
        }
        ReadFloat(*v, out, min);
    }

    void Int(std::string_view name, std::int32_t& out, std::int32_t min) {
        const engine::Json* v = Next(name);
        if (v == nullptr) {
            return;
        }
        if (!v->is_number_integer()) {
            Fail("expected a whole number, found " + std::string(v->type_name()));
            return;
        }
        // Unsigned values are compared as unsigned, since a huge one could turn negative in a
        // signed type and slip past the upper limit. This branch does not look at min, so min must
        // be zero or less, as it is for the callers here (-1 or 0).
        if (v->is_number_unsigned()) {
            const auto value = v->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail("out of range");
                return;
            }
            out = static_cast<std::int32_t>(value);
        } else {
            const auto value = v->get<std::int64_t>();
            if (value < min || value > std::numeric_limits<std::int32_t>::max()) {
                Fail("out of range");
                return;
            }
            out = static_cast<std::int32_t>(value);
        }
    }

    void Vector(std::string_view name, engine::Vector3& out) {
        const engine::Json* v = Next(name);
        if (v == nullptr) {
            return;
        }
        if (!v->is_object()) {
            Fail("expected a vector, found " + std::string(v->type_name()));
            return;
        }
        // Components go into a local first, so a vector with a bad or absent z does not leave x
        // and y half written in the output. Keys other than x, y and z are ignored.
        engine::Vector3 read;
        for (auto [key, slot] : {std::pair{"x", &read.x}, {"y", &read.y}, {"z", &read.z}}) {
            const auto found = v->find(key);
            if (found == v->end()) {
                Fail(std::string("vector without ") + key);
                return;
            }
            // ReadFloat has already recorded the fault under the vector's name; the text does not
            // say which component was wrong.
            if (!ReadFloat(*found, *slot, -std::numeric_limits<float>::max())) {
                return;
            }
        }
        out = read;
    }

    // A nested list of exactly `count` values, checked by `check` with its own reader.
    template <class Check>
    void List(std::string_view name, std::size_t count, engine::Json& out, Check check) {
        const engine::Json* v = Next(name);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array() || v->size() != count) {
            Fail("expected a list of " + std::to_string(count) + " values");
            return;
        }
        // The size test above is what allows the inner reader to index without bounds checks, as
        // long as the check function reads no more than count values.
        ListReader inner(*v, name);
        check(inner);
        if (!inner.ok()) {
            // The inner text is wrapped in the outer position, for example "ball status value 9
            // (arcade spin): arcade spin value 2 (bSpin): not a finite number".
            Fail(inner.error());
            return;
        }
        // The JSON is stored as received; the check function only validates and its parsed values
        // are dropped.
        out = *v;
    }

private:
    bool ReadFloat(const engine::Json& v, float& out, float min) {
        if (!v.is_number()) {
            Fail("expected a number, found " + std::string(v.type_name()));
            return false;
        }
        const double value = v.get<double>();
        // The limit is tested on the double, before narrowing: 1e39 is finite as a double but does
        // not fit a float, and converting it would be undefined.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            Fail("not a finite number");
            return false;
        }
        if (value < min) {
            Fail("out of range");
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    void Fail(const std::string& message) {
        // Only the first fault is kept, because it names the value where reading really stopped.
        if (ok()) {
            error_ = std::string(what_) + " value " + std::to_string(index_) + " (" +
                     std::string(name_) + "): " + message;
        }
    }

    const engine::Json& list_;
    std::string_view what_;
    std::size_t index_ = 0;
    std::string_view name_;
    std::string error_;
};

}  // namespace

// The order of these calls is the format. FromList must read the same sequence, since nothing in
// the list names a value.
engine::Json BallStatus::ToList() const {
    engine::Json list = engine::Json::array();
    list.push_back(VectorJson(position));
    list.push_back(VectorJson(velocity));
    list.push_back(useGravity);
    list.push_back(isKinematic);
    list.push_back(drag);
    list.push_back(angularDrag);
    list.push_back(freezeRotation);
    list.push_back(materialIndex);
    // Each spin goes in as one nested element, so the outer list has 30 entries and not the 36 it
    // would have if both were flattened.
    list.push_back(arcadeSpin);
    list.push_back(aerodynamicSpin);
    list.push_back(freeze);
    list.push_back(data.touchingGround);
    list.push_back(data.atPond);
    list.push_back(data.atGreen);
    list.push_back(data.atGrass);
    list.push_back(data.atRough2);
    list.push_back(data.atRough3);
    list.push_back(data.atHole);
    list.push_back(data.atHoleHelper);
    list.push_back(data.atBunker);
    list.push_back(data.onTee);
    list.push_back(static_cast<std::int32_t>(data.state));
    list.push_back(data.outOfScene);
    list.push_back(data.outOfCourse);
    list.push_back(data.stopNotified);
    list.push_back(data.holeId);
    list.push_back(VectorJson(data.hitPosition));
    list.push_back(data.hitPositionIsValid);
    list.push_back(data.stayingAtGround);
    list.push_back(data.physicsVersion);
    return list;
}

std::optional<std::string> BallStatus::FromList(const engine::Json& list, BallStatus& out) {
    if (!list.is_array()) {
        return std::string("ball status: expected a list, found ") + list.type_name();
    }
    // This must come before the first read, because ListReader indexes the list without looking at
    // its size.
    if (list.size() != kCount) {
        return "ball status: expected " + std::to_string(kCount) + " values, found " +
               std::to_string(list.size());
    }
    // Starts from the defaults, so record values that the list does not carry are reset in the
    // result and do not survive from the caller's old status.
    BallStatus read;
    ListReader r(list, "ball status");
    r.Vector("position", read.position);
    r.Vector("velocity", read.velocity);
    r.Bool("useGravity", read.useGravity);
    r.Bool("isKinematic", read.isKinematic);
    r.Float("drag", read.drag, 0.0f);
    r.Float("angularDrag", read.angularDrag, 0.0f);
    r.Bool("freezeRotation", read.freezeRotation);
    r.Int("material index", read.materialIndex, -1);
    // The scratch variable only gives Float a place to write. All three values share it because
    // just their validity matters.
    r.List("arcade spin", kArcadeSpinCount, read.arcadeSpin, [](ListReader& spin) {
        float value = 0.0f;
        spin.Float("spin", value);
        spin.Float("bSpin", value);
        spin.Float("error", value);
    });
    r.List("aerodynamic spin", kAerodynamicSpinCount, read.aerodynamicSpin, [](ListReader& spin) {
        float value = 0.0f;
        engine::Vector3 axis;
        bool flag = false;
        std::int32_t count = 0;
        spin.Float("spinRate", value);
        spin.Vector("spinAxis", axis);
        spin.Bool("sliding", flag);
        spin.Float("originalSpeed", value);
        spin.Int("iterations", count, 0);
    });
    r.Bool("freeze", read.freeze);
    BallData& d = read.data;
    r.Bool("touchingGround", d.touchingGround);
    r.Bool("atPond", d.atPond);
    r.Bool("atGreen", d.atGreen);
    r.Bool("atGrass", d.atGrass);
    r.Bool("atRough2", d.atRough2);
    r.Bool("atRough3", d.atRough3);
    r.Bool("atHole", d.atHole);
    r.Bool("atHoleHelper", d.atHoleHelper);
    r.Bool("atBunker", d.atBunker);
    r.Bool("onTee", d.onTee);
    std::int32_t state = 0;
    r.Int("state", state, 0);
    // The upper bound needs its own test, as Int checks only the lower one and the 32-bit range.
    // It runs only while no earlier fault exists, so that the first fault is the one reported. The
    // 22 is written by hand and must follow the position of state in the list.
    if (r.ok() && state > static_cast<std::int32_t>(BallStateBaseState::Stop)) {
        return "ball status value 22 (state): no state " + std::to_string(state);
    }
    // After an earlier fault state is still 0 here, and the result is thrown away below.
    d.state = static_cast<BallStateBaseState>(state);
    r.Bool("outOfScene", d.outOfScene);
    r.Bool("outOfCourse", d.outOfCourse);
    r.Bool("stopNotified", d.stopNotified);
    r.Int("holeId", d.holeId, -1);
    r.Vector("hitPosition", d.hitPosition);
    r.Bool("hitPositionIsValid", d.hitPositionIsValid);
    r.Bool("stayingAtGround", d.stayingAtGround);
    r.Int("physicsVersion", d.physicsVersion, 0);
    if (!r.ok()) {
        return r.error();
    }
    // The only write to the caller's status, reached when every value has passed.
    out = std::move(read);
    return std::nullopt;
}

}  // namespace Tarsel
