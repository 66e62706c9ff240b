#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A shader known by its name and its "RenderType" tag; cameras may swap it in for the shaders of
// what they draw (replacement rendering).
class Shader : public Object {
public:
    explicit Shader(std::string name, std::string renderType = "Opaque")
        : name_(std::move(name)), renderType_(std::move(renderType)) {}

    const std::string& name() const { return name_; }
    const std::string& renderType() const { return renderType_; }

private:
    std::string name_;
    std::string renderType_;
};

}  // namespace engine
