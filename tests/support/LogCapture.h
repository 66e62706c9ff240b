#pragma once

// The log capture lives with the rigs that the benchmarks and tools share.
#include "kits/LogCapture.h"
