// The game's test programs start as the game boots: with its named classes registered.
#include <gtest/gtest.h>

#include "scenes/GameClasses.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Tarsel::Scenes::RegisterGameClasses();
    return RUN_ALL_TESTS();
}
