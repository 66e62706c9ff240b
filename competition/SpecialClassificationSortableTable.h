#pragma once

#include <string>

#include "competition/CourseRoundSortableTable.h"
#include "competition/SpecialClassificationMenu.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// The server-paged board of an open tournament's segment.
class SpecialClassificationSortableTable : public CourseRoundSortableTable {
public:
    engine::Ref<SpecialClassificationMenu> specialClassificationMenu;

    SpecialClassificationMenu* SpecialClassification() const {
        return specialClassificationMenu.get();
    }

    void SwitchHoleSet(bool front) { SwitchHoles(front); }

protected:
    int Board() const override;
    void BeforeLoad() override;
    // The rows' hole texts follow the tournament's hole list.
    bool WantsHoles() const override { return true; }
};

}  // namespace Tarsel
