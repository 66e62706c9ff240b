/*
 * Creates a world, makes it current and then captures its log; teardown undoes this in reverse
 * order.
 */
#include "tests/support/WorldTest.h"

namespace testing_support {

WorldTest::WorldTest() : world_(std::make_unique<engine::World>()) {
    scope_.emplace(*world_);
    log_ = std::make_unique<LogCapture>();
    scene_ = &world_->scenes().Create("Test");
}

WorldTest::~WorldTest() {
    log_.reset();
    scope_.reset();
    world_.reset();
}

}  // namespace testing_support
