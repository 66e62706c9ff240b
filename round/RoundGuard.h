#pragma once

#include <functional>
#include <string_view>

namespace Tarsel {

// The round's calls into the cameras and the commentary: a failure there is logged with the
// step's name ("OnPlaceBall. Camera error: ...") and the step goes on.
class RoundGuard {
public:
    static void Camera(std::string_view step, const std::function<void()>& call);
    static void Comments(std::string_view step, const std::function<void()>& call);

private:
    static void Run(std::string_view step, std::string_view kind,
                    const std::function<void()>& call);
};

}  // namespace Tarsel
