/*
 * Names the two kinds of boundary, with fixed numeric values.
 */
#pragma once

namespace Tarsel {

enum class BoundaryType { OuterBoundary = 0, PlayArea = 1 };

}  // namespace Tarsel
