#pragma once

namespace golfserver {

class ServiceRegistry;

// The developers' log uploads: "logSave" keeps a player's uploaded log with its time and the
// game it was taken in. Only the newest uploads are kept, so a looping client cannot fill the
// disk.
class DiagnosticsServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
