#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace Tarsel {

// One line per frame on the active broadcast camera, so that a shot's direction can be checked
// and plotted without a window:
//   frame time camera shot x y z pitch yaw roll
// `camera` is the active camera object's name ("-" when none), `shot` the flexible camera's
// current state ("-" for the other cameras), the position in metres and the rotation as Euler
// angles in degrees. Fields are separated by one tab.
class CameraLog {
public:
    static constexpr const char* kHeader = "frame\ttime\tcamera\tshot\tx\ty\tz\tpitch\tyaw\troll";

    // The active camera of the round's camera manager: its selected slot, or the active zone
    // camera that covers it; none without a manager or an active camera.
    static engine::SceneObject* ActiveCamera();
    static std::string Line(long long frame, double time);

    // Opens (truncates) `path` and writes the header; false with `error` set when it cannot.
    bool Open(const std::string& path, std::string& error);
    void Write(long long frame, double time);
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

}  // namespace Tarsel
