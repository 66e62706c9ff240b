/*
 * Runs an engine world over a temporary data folder. The log capture and scope are released before
 * the world they depend on, and the folder is removed only with the harness.
 */
#include "kits/WorldHarness.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

namespace {

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "golf-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary data folder");
    }
    return pattern;
}

}  // namespace

WorldHarness::WorldHarness() : dataFolder_(MakeDataFolder()) {
    OpenWorld();
}

WorldHarness::~WorldHarness() {
    log_.reset();
    scope_.reset();
    world_.reset();
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

void WorldHarness::OpenWorld() {
    engine::WorldOptions options;
    options.dataFolder = dataFolder_;
    world_ = std::make_unique<engine::World>(options);
    scope_.emplace(*world_);
    log_ = std::make_unique<LogCapture>();
    scene_ = &world_->scenes().Create("Test");
}

void WorldHarness::ReopenWorld() {
    log_.reset();
    scope_.reset();
    world_.reset();
    OpenWorld();
}

}  // namespace testing_support
