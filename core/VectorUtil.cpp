#include "core/VectorUtil.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace Tarsel::Vantor {

namespace {

using engine::Quaternion;
using engine::Vector3;

bool IsFinite(float f) {
    return std::isfinite(f);
}

// A float's default text: its shortest round-trip digits, in exponent form below 1E-04 and from
// 1E+09 on ("0.1", "1E-05", "1.5E+10"), no minus sign on zero.
std::string FormatComponent(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0";
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = value < 0 ? "-" : "";
    const int scale = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    if (scale > 9 || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) {
            out += '0';
        }
        out += magnitude;
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

}  // namespace

Vector3 VectorUtil::ProjectPointLine(const Vector3& point, const Vector3& lineStart,
                                     const Vector3& lineEnd) {
    const Vector3 d = lineEnd - lineStart;
    const float len = d.magnitude();
    const Vector3 u = len > 1e-6f ? d / len : d;
    const float s = engine::Mathf::Clamp(Vector3::Dot(point - lineStart, u), 0.0f, len);
    return lineStart + u * s;
}

void VectorUtil::PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec,
                                        const Vector3& plane1Position, const Vector3& plane1Normal,
                                        const Vector3& plane2Position,
                                        const Vector3& plane2Normal) {
    linePoint = Vector3::zero();
    lineVec = Vector3::Cross(plane1Normal, plane2Normal);
    const Vector3 w = Vector3::Cross(plane2Normal, lineVec);
    const float den = Vector3::Dot(plane1Normal, w);
    if (std::fabs(den) > 1e-6f) {
        linePoint = plane2Position +
                    w * (Vector3::Dot(plane1Normal, plane1Position - plane2Position) / den);
    }
}

bool VectorUtil::PlanesIntersectionAtSinglePoint(
    Vector3& intersectionPoint, const Vector3& plane1Position, const Vector3& plane1Normal,
    const Vector3& plane2Position, const Vector3& plane2Normal, const Vector3& plane3Position,
    const Vector3& plane3Normal) {
    const float det = Vector3::Dot(Vector3::Cross(plane1Normal, plane2Normal), plane3Normal);
    // The sign of the triple product only tells the planes' order, not whether they meet.
    if (std::fabs(det) < 1e-4f) {
        intersectionPoint = Vector3::zero();
        return false;
    }
    const float d1 = -Vector3::Dot(plane1Normal, plane1Position);
    const float d2 = -Vector3::Dot(plane2Normal, plane2Position);
    const float d3 = -Vector3::Dot(plane3Normal, plane3Position);
    intersectionPoint = (Vector3::Cross(plane2Normal, plane3Normal) * -d1 -
                         Vector3::Cross(plane3Normal, plane1Normal) * d2 -
                         Vector3::Cross(plane1Normal, plane2Normal) * d3) /
                        det;
    return true;
}

Vector3 VectorUtil::Sanitize(const Vector3& sv) {
    return {IsFinite(sv.x) ? sv.x : 0.0f, IsFinite(sv.y) ? sv.y : 0.0f,
            IsFinite(sv.z) ? sv.z : 0.0f};
}

Quaternion VectorUtil::Sanitize(const Quaternion& q) {
    if (!IsFinite(q.x) || !IsFinite(q.y) || !IsFinite(q.z) || !IsFinite(q.w)) {
        return Quaternion::identity();
    }
    return q;
}

bool VectorUtil::IsSane(const Vector3& v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}

Vector3 VectorUtil::Max(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 w = a.magnitude() > b.magnitude() ? a : b;
    return w.magnitude() > c.magnitude() ? w : c;
}

Vector3 VectorUtil::Min(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 w = a.magnitude() < b.magnitude() ? a : b;
    return w.magnitude() < c.magnitude() ? w : c;
}

std::string VectorUtil::VectorToString(const Vector3& v) {
    return "(" + FormatComponent(v.x) + ", " + FormatComponent(v.y) + ", " + FormatComponent(v.z) +
           ")";
}

std::string VectorUtil::QuaternionToString(const Quaternion& q) {
    return "(" + FormatComponent(q.x) + ", " + FormatComponent(q.y) + ", " + FormatComponent(q.z) +
           ", " + FormatComponent(q.w) + ")";
}

float VectorUtil::GetVectorPlaneAngle(const Vector3& vector, const Vector3& planeNormal) {
    // Rounding can push the product of two unit vectors just past 1, where asin has no value.
    const float sine = engine::Mathf::Clamp(Vector3::Dot(vector, planeNormal), -1.0f, 1.0f);
    return std::asin(sine) * 57.29578f;
}

Vector3 VectorUtil::Random(float min, float max) {
    return Random(min, max, engine::World::Current().random());
}

Vector3 VectorUtil::Random(float min, float max, engine::RandomSource& random) {
    const float x = random.Range(min, max);
    const float y = random.Range(min, max);
    const float z = random.Range(min, max);
    return {x, y, z};
}

float VectorUtil::InterpolateScalar(float a, float b, float min, float max, float value) {
    return a + (b - a) * (value - min) / (max - min);
}

}  // namespace Tarsel::Vantor
