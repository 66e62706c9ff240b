#pragma once

// ENGINE_ASSERT(condition): an internal invariant of the engine or the game, checked in Debug
// and sanitizer builds and compiled out elsewhere. Never for outside input (files, replies,
// peers): that is a logged, tested error.
#if defined(ENGINE_ASSERTS) && ENGINE_ASSERTS
namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);
}
#define ENGINE_ASSERT(condition)        \
    ((condition) ? static_cast<void>(0) \
                 : ::engine::detail::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
