#pragma once

#include "platform/SortableTableBase.h"

namespace Tarsel {

// A ranking row that shows either the front or the back nine: its table calls SwitchHoleSet on
// every row of the page when the player switches halves, and the row takes the table's flag into
// `frontSet` and redraws from the record it keeps.
template <class Record>
class ClassificationRowBase : public SortableTableRow<Record> {
public:
    virtual void SwitchHoleSet() {}
};

}  // namespace Tarsel
