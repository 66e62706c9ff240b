#pragma once

namespace Tarsel {

// Things that can tell the lie they stand for: a ball, or the serve zone before the ball is set.
class IZoneCheck {
public:
    virtual ~IZoneCheck() = default;
    virtual bool IsAtGreen() const = 0;
    virtual bool IsAtBunker() const = 0;
};

}  // namespace Tarsel
