#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::xr {

// The runtime's input masks. The game's button, controller and axis codes carry these same
// values, so the headset's own implementation passes them through unchanged.
namespace mask {
// Controllers.
inline constexpr std::uint32_t LTouch = 0x1;
inline constexpr std::uint32_t RTouch = 0x2;
inline constexpr std::uint32_t Touch = 0x3;
inline constexpr std::uint32_t Remote = 0x4;
inline constexpr std::uint32_t Active = 0x80000000u;
inline constexpr std::uint32_t All = 0xFFFFFFFFu;

// Virtual buttons (of the controller pair: "primary" is the left hand, "secondary" the right).
inline constexpr std::uint32_t One = 0x1;
inline constexpr std::uint32_t Two = 0x2;
inline constexpr std::uint32_t Three = 0x4;
inline constexpr std::uint32_t Four = 0x8;
inline constexpr std::uint32_t Start = 0x100;
inline constexpr std::uint32_t Back = 0x200;
inline constexpr std::uint32_t PrimaryIndexTrigger = 0x2000;
inline constexpr std::uint32_t PrimaryHandTrigger = 0x4000;
inline constexpr std::uint32_t PrimaryThumbstick = 0x8000;
inline constexpr std::uint32_t SecondaryIndexTrigger = 0x200000;
inline constexpr std::uint32_t SecondaryHandTrigger = 0x400000;
inline constexpr std::uint32_t SecondaryThumbstick = 0x800000;

// Raw (physical) buttons.
inline constexpr std::uint32_t RawA = 0x1;
inline constexpr std::uint32_t RawB = 0x2;
inline constexpr std::uint32_t RawX = 0x100;
inline constexpr std::uint32_t RawY = 0x200;
inline constexpr std::uint32_t RawStart = 0x100000;
inline constexpr std::uint32_t RawBack = 0x200000;
inline constexpr std::uint32_t RawLIndexTrigger = 0x10000000;
inline constexpr std::uint32_t RawLHandTrigger = 0x20000000;
inline constexpr std::uint32_t RawLThumbstick = 0x400;
inline constexpr std::uint32_t RawRIndexTrigger = 0x4000000;
inline constexpr std::uint32_t RawRHandTrigger = 0x8000000;
inline constexpr std::uint32_t RawRThumbstick = 0x4;

// Analogue axes.
inline constexpr std::uint32_t AxisPrimaryIndexTrigger = 0x1;
inline constexpr std::uint32_t AxisSecondaryIndexTrigger = 0x2;
inline constexpr std::uint32_t AxisPrimaryHandTrigger = 0x4;
inline constexpr std::uint32_t AxisSecondaryHandTrigger = 0x8;
}  // namespace mask

// Raw buttons that a virtual button mask stands for on the controller pair, and back.
std::uint32_t RawFromVirtual(std::uint32_t virtualMask);
std::uint32_t VirtualFromRaw(std::uint32_t rawMask);
// The raw buttons that sit on the left-hand controller.
std::uint32_t LeftHandRawButtons();
std::uint32_t RightHandRawButtons();

// Names as scripts write them: a virtual button ("One", "SecondaryIndexTrigger"), a raw one
// ("A", "RIndexTrigger"), or an axis ("PrimaryIndexTrigger").
struct ButtonName {
    bool raw = false;
    std::uint32_t bit = 0;
};
std::optional<ButtonName> ParseButtonName(std::string_view name);
std::optional<std::uint32_t> ParseAxisName(std::string_view name);

}  // namespace engine::xr
