#include "engine/core/Log.h"

int main() {
    engine::Log::Info("golf: nothing to run yet");
    return 0;
}
