#pragma once

#include <string>
#include <vector>

#include "displays/ClassificationRowBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/SortableTableBase.h"

namespace Tarsel {

// A paged ranking of course rounds, whose rows show holes 1 to 9 or 10 to 18: switching halves
// redraws the rows of the page from the records they keep, without a new request.
template <class Record>
class ClassificationSortableTableBase : public SortableTable<Record> {
public:
    static constexpr int kHolesPerSet = 9;

    // The hole column titles, one per hole of a set.
    std::vector<engine::Ref<engine::RichText>> holeTitles;

    void SwitchColumnTitles(bool frontSet) {
        const int first = frontSet ? 1 : kHolesPerSet + 1;
        for (std::size_t i = 0; i < holeTitles.size() && i < kHolesPerSet; ++i) {
            if (holeTitles[i]) {
                holeTitles[i]->SetText(std::to_string(first + static_cast<int>(i)));
            }
        }
    }

    void OnSwitchHoleSet(bool frontSet) {
        this->CleanRows();
        const int pageOffset = this->GetCurrentPageOffset();
        const int window = this->WindowLength();
        for (int i = 0; i < this->PageSize(); ++i) {
            if (pageOffset + i - this->cacheOffset >= window) {
                break;
            }
            // Rows before the window's start show nothing to redraw.
            if (pageOffset + i < this->cacheOffset) {
                continue;
            }
            auto* row = dynamic_cast<ClassificationRowBase<Record>*>(
                this->pageRows[static_cast<std::size_t>(i)].get());
            if (row != nullptr) {
                row->SwitchHoleSet();
            }
        }
        SwitchColumnTitles(frontSet);
    }
};

}  // namespace Tarsel
