#pragma once

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Tarsel {

// The height rule of the score card's columns: a column of n player rows shows its background
// filled to startFill + rowFill * n and stands at local y = startPosY + rowSeparation * n.
struct ScoreHeights {
    static void Apply(engine::Transform& column, engine::Image* background, float startPosY,
                      float rowSeparation, float startFill, float rowFill, int n);
};

}  // namespace Tarsel
