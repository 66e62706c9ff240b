#pragma once

#include <string>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/FormatDecimal.h"

namespace engine::format_detail {

// Writes a finite number with a custom numeric format: up to three sections
// (positive;negative;zero) of '0' and '#' placeholders, '.', ',' (grouping, or scaling by 1000
// before the point), '%', '\u2030', exponents "E+0", "e-00", quoted and escaped literals.
void AppendCustomNumber(std::string& out, FormatDecimal number, std::string_view format,
                        const Culture::NumberData& culture);

}  // namespace engine::format_detail
