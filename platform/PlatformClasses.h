#pragma once

namespace Tarsel::Platform {

// Registers the platform's initializers, which the platform facades create by their names.
void RegisterPlatformClasses();

}  // namespace Tarsel::Platform
