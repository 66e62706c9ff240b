#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"

// Number formatting behind Format and ToString: standard format strings ("N2", "D3", "P0") and
// custom ones ("0.00", "#,##0", "###.00"). Halves round away from zero; a float or double is
// first taken as its shortest round-trip decimal, so 0.125f and 2.675 both round up.
namespace engine::format_detail {

// byteWidth is the size of the value's type, for the two's complement of "X".
void AppendInteger(std::string& out, std::int64_t value, int byteWidth, std::string_view format,
                   const Culture& culture);
void AppendInteger(std::string& out, std::uint64_t value, int byteWidth, std::string_view format,
                   const Culture& culture);
void AppendFloating(std::string& out, double value, std::string_view format,
                    const Culture& culture);
void AppendFloating(std::string& out, float value, std::string_view format, const Culture& culture);

}  // namespace engine::format_detail
