/*
 * Translates between two button numberings, virtual bits named by primary and secondary side and
 * raw bits for the physical buttons, and turns names into bits. One pair table drives both
 * directions of the translation, so an entry changed there changes both. The name tables are
 * separate from it and repeat the bit values as numbers, so a new button has to be entered in each
 * table that should know it. Unknown names give an empty optional, while mask bits without a pair
 * are dropped silently.
 */
#include "engine/xr/XRMasks.h"

#include <array>
#include <utility>

namespace engine::xr {

namespace {

// The same number can mean different buttons in the two fields: virtual 0x10 pairs with raw
// 0x10000, while virtual 0x10000 pairs with raw 0x10. Swapping the fields would still compile but
// press the wrong button.
struct Pair {
    std::uint32_t virtualBit;
    std::uint32_t rawBit;
};

// Virtual buttons of the pair and the physical buttons they are.
constexpr std::array<Pair, 28> kPairs{{
    {mask::One, mask::RawA},
    {mask::Two, mask::RawB},
    {mask::Three, mask::RawX},
    {mask::Four, mask::RawY},
    {mask::Start, mask::RawStart},
    {mask::Back, mask::RawBack},
    {mask::PrimaryIndexTrigger, mask::RawLIndexTrigger},
    {mask::PrimaryHandTrigger, mask::RawLHandTrigger},
    {mask::PrimaryThumbstick, mask::RawLThumbstick},
    {mask::SecondaryIndexTrigger, mask::RawRIndexTrigger},
    {mask::SecondaryHandTrigger, mask::RawRHandTrigger},
    {mask::SecondaryThumbstick, mask::RawRThumbstick},
    // Stick directions, shoulders, touchpads and the pad.
    {0x10000, 0x10},
    {0x20000, 0x20},
    {0x40000, 0x40},
    {0x80000, 0x80},
    {0x1000000, 0x1000},
    {0x2000000, 0x2000},
    {0x4000000, 0x4000},
    {0x8000000, 0x8000},
    {0x1000, 0x800},
    {0x100000, 0x8},
    {0x400, 0x40000000},
    {0x800, 0x80000000u},
    {0x10, 0x10000},
    {0x20, 0x20000},
    {0x40, 0x40000},
    {0x80, 0x80000},
}};

struct Named {
    std::string_view name;
    std::uint32_t bit;
};

// The last four names, Up to Right, have bits without an entry in kPairs, so they parse but
// translate to no raw button.
constexpr std::array<Named, 32> kVirtualNames{{
    {"One", 0x1},
    {"Two", 0x2},
    {"Three", 0x4},
    {"Four", 0x8},
    {"DpadUp", 0x10},
    {"DpadDown", 0x20},
    {"DpadLeft", 0x40},
    {"DpadRight", 0x80},
    {"Start", 0x100},
    {"Back", 0x200},
    {"PrimaryTouchpad", 0x400},
    {"SecondaryTouchpad", 0x800},
    {"PrimaryShoulder", 0x1000},
    {"PrimaryIndexTrigger", 0x2000},
    {"PrimaryHandTrigger", 0x4000},
    {"PrimaryThumbstick", 0x8000},
    {"PrimaryThumbstickUp", 0x10000},
    {"PrimaryThumbstickDown", 0x20000},
    {"PrimaryThumbstickLeft", 0x40000},
    {"PrimaryThumbstickRight", 0x80000},
    {"SecondaryShoulder", 0x100000},
    {"SecondaryIndexTrigger", 0x200000},
    {"SecondaryHandTrigger", 0x400000},
    {"SecondaryThumbstick", 0x800000},
    {"SecondaryThumbstickUp", 0x1000000},
    {"SecondaryThumbstickDown", 0x2000000},
    {"SecondaryThumbstickLeft", 0x4000000},
    {"SecondaryThumbstickRight", 0x8000000},
    {"Up", 0x10000000},
    {"Down", 0x20000000},
    {"Left", 0x40000000},
    {"Right", 0x80000000u},
}};

constexpr std::array<Named, 26> kRawNames{{
    {"A", 0x1},
    {"B", 0x2},
    {"RThumbstick", 0x4},
    {"RShoulder", 0x8},
    {"LThumbstickUp", 0x10},
    {"LThumbstickDown", 0x20},
    {"LThumbstickLeft", 0x40},
    {"LThumbstickRight", 0x80},
    {"X", 0x100},
    {"Y", 0x200},
    {"LThumbstick", 0x400},
    {"LShoulder", 0x800},
    {"RThumbstickUp", 0x1000},
    {"RThumbstickDown", 0x2000},
    {"RThumbstickLeft", 0x4000},
    {"RThumbstickRight", 0x8000},
    {"DpadUp", 0x10000},
    {"DpadDown", 0x20000},
    {"DpadLeft", 0x40000},
    {"DpadRight", 0x80000},
    {"Start", 0x100000},
    {"Back", 0x200000},
    {"RIndexTrigger", 0x4000000},
    {"RHandTrigger", 0x8000000},
    {"LIndexTrigger", 0x10000000},
    {"LHandTrigger", 0x20000000},
}};

// These names also occur among the virtual buttons, which is why axes have their own table and
// parser: the same word gives a button bit or an axis bit depending on the function asked.
constexpr std::array<Named, 4> kAxisNames{{
    {"PrimaryIndexTrigger", mask::AxisPrimaryIndexTrigger},
    {"SecondaryIndexTrigger", mask::AxisSecondaryIndexTrigger},
    {"PrimaryHandTrigger", mask::AxisPrimaryHandTrigger},
    {"SecondaryHandTrigger", mask::AxisSecondaryHandTrigger},
}};

}  // namespace

// Collects the raw bit of each pair whose virtual bit is set. For example 0x101000, both
// shoulders, becomes 0x800 | 0x8 = 0x808.
std::uint32_t RawFromVirtual(std::uint32_t virtualMask) {
    std::uint32_t raw = 0;
    for (const Pair& p : kPairs) {
        if ((virtualMask & p.virtualBit) != 0) {
            raw |= p.rawBit;
        }
    }
    return raw;
}

// Undoes RawFromVirtual only for paired bits: 0x10010000 goes to raw 0x10 and comes back as
// 0x10000, without the unpaired 0x10000000.
std::uint32_t VirtualFromRaw(std::uint32_t rawMask) {
    std::uint32_t virtualMask = 0;
    for (const Pair& p : kPairs) {
        if ((rawMask & p.rawBit) != 0) {
            virtualMask |= p.virtualBit;
        }
    }
    return virtualMask;
}

// The plain numbers add the four left stick directions (0xF0), the left shoulder (0x800) and the
// raw bit paired with the primary touchpad. The raw Dpad bits, 0x10000 to 0x80000, belong to
// neither hand's mask.
std::uint32_t LeftHandRawButtons() {
    return mask::RawX | mask::RawY | mask::RawStart | mask::RawLIndexTrigger |
           mask::RawLHandTrigger | mask::RawLThumbstick | 0xF0 | 0x800 | 0x40000000;
}

std::uint32_t RightHandRawButtons() {
    return mask::RawA | mask::RawB | mask::RawBack | mask::RawRIndexTrigger |
           mask::RawRHandTrigger | mask::RawRThumbstick | 0xF000 | 0x8 | 0x80000000u;
}

// Matches the exact spelling, case included. Virtual names are searched first, so a name in both
// tables, such as Start, gives the virtual bit 0x100 with the flag false, while A is found only
// among the raw names and gives 0x1 with the flag true.
std::optional<ButtonName> ParseButtonName(std::string_view name) {
    for (const Named& n : kVirtualNames) {
        if (n.name == name) {
            return ButtonName{false, n.bit};
        }
    }
    for (const Named& n : kRawNames) {
        if (n.name == name) {
            return ButtonName{true, n.bit};
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ParseAxisName(std::string_view name) {
    for (const Named& n : kAxisNames) {
        if (n.name == name) {
            return n.bit;
        }
    }
    return std::nullopt;
}

}  // namespace engine::xr
