#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class ClassificationRow;

// A fixed ranking table of ten rows, made once from a row template under `content`.
class ClassificationTable : public engine::Component {
public:
    static constexpr int kRows = 10;

    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Ref<engine::Transform> content;
    std::vector<engine::Ref<ClassificationRow>> rows;

    // Creates the rows on the first call; later calls keep them.
    void Initialize();
};

}  // namespace Tarsel
