#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

class SortableTableBase;

// One row of a paged table: its cells, and the table that last filled it.
class SortableTableRowBase : public engine::Component {
public:
    std::vector<engine::Ref<engine::RichText>> fields;
    // Which nine holes a course-play ranking row shows (set by that table).
    bool frontSet = true;
    engine::Ref<SortableTableBase> table;

    virtual void Clean();
};

// A request the table sent for one page; its reply is taken only while it is the last one sent,
// so a late answer to an earlier page never fills the page shown now.
struct PageRequest {
    int serial = 0;
    std::string order;
    int page = 0;
};

// Shows one page of a long list that a web service sorts and cuts: remembers the sort column and
// the page, keeps the window of rows the service last sent and pages inside it without a new
// request. Concrete tables derive from SortableTable<Record> and send the request for a page.
class SortableTableBase : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> columnMarkers;
    std::vector<std::string> columnNames;
    std::vector<std::string> columnTitles;
    std::string defaultOrder;
    engine::Ref<engine::Button> btnPrevPage;
    engine::Ref<engine::Button> btnNextPage;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::SceneObject> msgError;

    int totalRows = 0;
    int currentPage = 0;
    std::string currentOrder;
    int cacheOffset = 0;
    bool loading = false;

    void OnEnable() override;

    // The base part of a load; overrides call it first, then send the request for
    // `lastRequest()` (list index GetPageOffset(page)).
    virtual void LoadData(const std::string& order, int page);
    void OrderBy(const std::string& column);
    void NextPage();
    void PrevPage();
    void GoPage(int page) { LoadData(currentOrder, page); }
    void FindRow(int num);
    void ReloadTable() { LoadData(defaultOrder, 0); }
    void ShowData();
    void CleanRows();
    void MarkColumn(const std::string& column);
    int GetCurrentPageOffset() const { return currentPage * PageSize(); }
    int GetPageOffset(int page) const { return page * PageSize(); }
    bool CanGoNext() const;
    bool CanGoPrev() const { return currentPage > 0; }

    const PageRequest& lastRequest() const { return lastRequest_; }
    virtual int PageSize() const = 0;

protected:
    // End of a load for `request`: false when the reply was dropped as stale.
    bool BeginDataLoaded(const PageRequest& request, bool ok, int total, int cachedOffset);
    void EndDataLoaded(bool ok);

    virtual bool HasWindow() const = 0;
    virtual int WindowLength() const = 0;
    virtual void CleanRow(int row) = 0;
    virtual void FillRow(int row, int position, std::size_t windowIndex) = 0;

private:
    static void Show(const engine::Ref<engine::SceneObject>& object, bool show);
    static void Show(const engine::Ref<engine::Button>& button, bool show);

    PageRequest lastRequest_;
};

// A row that shows records of type Record.
template <class Record>
class SortableTableRow : public SortableTableRowBase {
public:
    // `position` is the 1-based place in the whole list.
    virtual void SetValues(int /*position*/, const Record& /*data*/) {}
};

template <class Record>
class SortableTable : public SortableTableBase {
public:
    std::vector<engine::Ref<SortableTableRow<Record>>> pageRows;
    // The window of rows the service sent; absent before the first reply and after a failure
    // that sent none.
    bool hasCache = false;
    std::vector<Record> cache;

    int PageSize() const override { return static_cast<int>(pageRows.size()); }

    // Called by the concrete table from its reply handler; a failed reply or one without rows
    // passes false, 0, no rows and 0.
    void OnDataLoaded(const PageRequest& request, bool ok, int total, std::vector<Record> data,
                      int cachedOffset) {
        if (!BeginDataLoaded(request, ok, total, cachedOffset)) {
            return;
        }
        hasCache = ok;
        cache = std::move(data);
        EndDataLoaded(ok);
    }

protected:
    bool HasWindow() const override { return hasCache && !cache.empty(); }
    int WindowLength() const override { return hasCache ? static_cast<int>(cache.size()) : 0; }
    void CleanRow(int row) override {
        if (auto& r = pageRows[static_cast<std::size_t>(row)]) {
            r->Clean();
        }
    }
    void FillRow(int row, int position, std::size_t windowIndex) override {
        if (auto& r = pageRows[static_cast<std::size_t>(row)]) {
            r->SetValues(position, cache[windowIndex]);
            r->table = this;
        }
    }
};

}  // namespace Tarsel
