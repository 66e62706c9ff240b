/*
 * Drives the paging of a table whose rows arrive later from a service. LoadData numbers and
 * records a request, BeginDataLoaded accepts only the reply to the newest one, the derived table
 * then stores the rows, and EndDataLoaded draws them or shows the error. NextPage and PrevPage
 * redraw from the stored window when it reaches the wanted page and otherwise start a new load.
 */
#include "platform/SortableTableBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

void SortableTableRowBase::Clean() {
    for (const auto& field : fields) {
        if (field) {
            field->SetText("");
        }
    }
}

void SortableTableBase::Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

void SortableTableBase::Show(const engine::Ref<engine::Button>& button, bool show) {
    if (button) {
        button->gameObject().SetActive(show);
    }
}

void SortableTableBase::OnEnable() {
    CleanRows();
    MarkColumn(defaultOrder);
    LoadData(defaultOrder, 0);
}

void SortableTableBase::LoadData(const std::string& order, int page) {
    const std::string effective = order.empty() ? defaultOrder : order;
    // Recorded even while a load is running: the new serial makes the earlier reply stale, and
    // overrides read this request to know what to send.
    lastRequest_ = PageRequest{lastRequest_.serial + 1, effective, page};
    if (loading) {
        // The table's page and indicators stay as they are until the answer to this request.
        return;
    }
    loading = true;
    Show(msgError, false);
    Show(loadingIcon, true);
    currentOrder = effective;
    currentPage = page;
}

bool SortableTableBase::BeginDataLoaded(const PageRequest& request, bool ok, int total,
                                        int cachedOffset) {
    // With requests 4 and 5 both sent, reply 4 is dropped and `loading` stays set, so the icon
    // remains until reply 5 arrives.
    if (request.serial != lastRequest_.serial) {
        engine::Log::Info("Table: dropped the reply to an earlier request for page " +
                          std::to_string(request.page));
        return false;
    }
    loading = false;
    Show(loadingIcon, false);
    // Taken from the request because LoadData leaves these two unchanged when it is called during
    // a load.
    currentOrder = request.order;
    currentPage = request.page;
    totalRows = ok ? total : 0;
    cacheOffset = ok ? cachedOffset : 0;
    return true;
}

// Call this after the new rows are stored, since ShowData reads them through HasWindow and
// FillRow.
void SortableTableBase::EndDataLoaded(bool ok) {
    if (ok) {
        ShowData();
        return;
    }
    CleanRows();
    Show(msgError, true);
    Show(btnPrevPage, false);
    Show(btnNextPage, false);
}

void SortableTableBase::OrderBy(const std::string& column) {
    MarkColumn(column);
    LoadData(column, 0);
}

// `num` counts from 0: with 10 rows a page, row 25 is on page 2, which holds rows 20 to 29. A
// table without rows asks for page 0 instead of dividing by zero.
void SortableTableBase::FindRow(int num) {
    const int size = PageSize();
    LoadData(currentOrder, size > 0 ? num / size : 0);
}

void SortableTableBase::CleanRows() {
    for (int row = 0; row < PageSize(); ++row) {
        CleanRow(row);
    }
}

void SortableTableBase::MarkColumn(const std::string& column) {
    for (std::size_t i = 0; i < columnNames.size() && i < columnMarkers.size(); ++i) {
        Show(columnMarkers[i], columnNames[i] == column);
    }
}

bool SortableTableBase::CanGoNext() const {
    const int size = PageSize();
    if (size <= 0) {
        return false;
    }
    // Divided as doubles so that a part-filled last page counts: 25 rows at 10 a page give 2.5, so
    // page 1 has a next page (2.5 > 2) and page 2 has none. Exactly 20 rows give 2.0, and page 1
    // is the last.
    return static_cast<double>(totalRows) / static_cast<double>(size) >
           static_cast<double>(currentPage + 1);
}

void SortableTableBase::ShowData() {
    CleanRows();
    if (!HasWindow()) {
        return;
    }
    const int size = PageSize();
    const int first = currentPage * size;
    const int end = cacheOffset + WindowLength();
    for (int i = 0; i < size; ++i) {
        const int index = first + i;
        if (index >= end) {
            break;
        }
        // A window that starts after this page's first rows leaves them empty.
        if (index < cacheOffset) {
            continue;
        }
        // The position shown counts from 1 in the whole list, the last argument from 0 in the
        // window: index 20 with cacheOffset 15 is position 21 and window row 5.
        FillRow(i, index + 1, static_cast<std::size_t>(index - cacheOffset));
    }
    Show(btnPrevPage, currentPage > 0);
    Show(btnNextPage, CanGoNext());
}

void SortableTableBase::NextPage() {
    if (!CanGoNext()) {
        return;
    }
    // Tests the next page's first row: from page 0 with 10 rows a page and a window of 30 from
    // offset 0, 10 < 30 needs no request.
    if (HasWindow() && PageSize() * (currentPage + 1) < cacheOffset + WindowLength()) {
        ++currentPage;
        ShowData();
    } else {
        LoadData(currentOrder, currentPage + 1);
    }
}

void SortableTableBase::PrevPage() {
    if (currentPage == 0) {
        return;
    }
    // Going back from page 3 to rows 20 to 29 needs a request when the window starts at 30.
    if (!HasWindow() || (currentPage - 1) * PageSize() < cacheOffset) {
        LoadData(currentOrder, currentPage - 1);
    } else {
        --currentPage;
        ShowData();
    }
}

}  // namespace Tarsel
