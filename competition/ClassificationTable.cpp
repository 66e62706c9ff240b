#include "competition/ClassificationTable.h"

#include "displays/ClassificationRow.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

void ClassificationTable::Initialize() {
    if (!rows.empty()) {
        return;
    }
    if (!rowTemplate || !content) {
        engine::Log::Error("ClassificationTable: no row template or content to build the rows");
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        engine::SceneObject& copy = engine::Instantiate(*rowTemplate, *content);
        copy.SetActive(true);
        ClassificationRow* row = copy.GetComponent<ClassificationRow>();
        if (row == nullptr) {
            engine::Log::Error("ClassificationTable: the row template has no ranking row");
            engine::Destroy(copy);
            return;
        }
        rows.emplace_back(row);
    }
}

}  // namespace Tarsel
