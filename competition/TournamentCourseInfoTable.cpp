/*
 * Shows a course tournament's holes page by page in rows copied from a template. Opening asks the
 * service for the hole count, the reply builds the rows through Initialize, and SetData then asks
 * for the holes at the current offset and fills or hides the rows. Next and Previous move the
 * offset by a page and call SetData again. Both replies arrive later, so they hold a Ref to the
 * table and test it first.
 */
#include "competition/TournamentCourseInfoTable.h"

#include <algorithm>

#include "competition/TournamentCourseInfoRow.h"
#include "competition/TournamentDB.h"
#include "course/CourseInfo.h"
#include "course/HolesInfoList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void TournamentCourseInfoTable::OpenHoleInfoTable(int id) {
    Show(loadingIcon, true);
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    } else {
        Open();
    }
    tournamentId = id;
    engine::Ref<TournamentCourseInfoTable> self(this);
    TournamentDB::GetCourseInfo(id, [self](const Response& response, const CourseInfo& info) {
        if (!self) {
            return;
        }
        if (!response.IsOk()) {
            engine::Log::Warning("Error");
            return;
        }
        self->Initialize(info.numHoles);
    });
}

// The rows are built here and reused from page to page; a second call destroys the old ones first.
// Eighteen holes give min(18, 9) = 9 rows, five holes give 5, and a negative count is taken as
// none.
void TournamentCourseInfoTable::Initialize(int nHoles) {
    if (initialized) {
        DestroyRows();
    }
    dataRows = std::max(nHoles, 0);
    offset = 0;
    if (rowTemplate) {
        engine::Transform& parent = table ? table->transform() : transform();
        for (int i = 0; i < std::min(dataRows, tableRows); ++i) {
            engine::SceneObject& object = engine::Instantiate(*rowTemplate);
            object.transform().SetParent(&parent, false);
            // Row 0 stands at y 220 and row 8 at 220 - 30 * 8 = -20.
            object.transform().SetLocalPosition(
                engine::Vector3(kRowX, kFirstRowY - kRowStep * static_cast<float>(i), 0.0f));
            object.transform().SetLocalRotation(engine::Quaternion::identity());
            object.transform().SetLocalScale(engine::Vector3::one());
            rows.emplace_back(object.GetComponent<TournamentCourseInfoRow>());
        }
    }
    SetData();
    Show(scrollView, false);
    Show(filterButtons, false);
    Show(table, true);
    Show(loadingIcon, false);
    initialized = true;
}

void TournamentCourseInfoTable::SetData() {
    // With 18 holes the down arrow shows at offset 0, where 18 - 0 > 9, and hides at offset 9,
    // where 9 are left.
    Show(arrowUp, offset > 0);
    Show(arrowDown, dataRows - offset > tableRows);
    Show(loadingIcon, false);
    engine::Ref<TournamentCourseInfoTable> self(this);
    const int asked = offset;
    TournamentDB::GetHolesInfo(
        tournamentId, offset, [self, asked](const Response& response, const HolesInfoList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Warning("Error");
                return;
            }
            if (asked != self->offset) {
                return;  // a later page was asked for meanwhile
            }
            // The reply may hold more holes than a page or fewer; the smaller count keeps both
            // indexes in range, and rows past it are hidden.
            const std::size_t shown = std::min(list.rows.size(), self->rows.size());
            for (std::size_t i = 0; i < self->rows.size(); ++i) {
                TournamentCourseInfoRow* row = self->rows[i].get();
                if (row == nullptr) {
                    continue;
                }
                if (i < shown) {
                    const HolesInfo& hole = list.rows[i];
                    row->SetData(hole.holeNum, hole.par, hole.handicap, hole.distanceWomen,
                                 hole.distanceMen);
                } else {
                    row->HideData();
                }
            }
        });
}

// A hidden last row means the page was not full, so there is nothing after it to turn to.
void TournamentCourseInfoTable::Next() {
    if (!initialized || rows.size() < static_cast<std::size_t>(tableRows) || !rows.back() ||
        !rows.back()->gameObject().activeSelf()) {
        return;
    }
    offset = std::max(offset + tableRows, 0);
    SetData();
}

void TournamentCourseInfoTable::Previous() {
    offset = std::max(offset - tableRows, 0);
    SetData();
}

// Dropping the rows and the flag makes the next opening build afresh for its own hole count.
void TournamentCourseInfoTable::Close() {
    Show(scrollView, true);
    Show(filterButtons, true);
    Show(table, false);
    DestroyRows();
    initialized = false;
    MenuBase::Close();
}

void TournamentCourseInfoTable::DestroyRows() {
    for (const auto& row : rows) {
        if (row) {
            engine::Destroy(row->gameObject());
        }
    }
    rows.clear();
}

}  // namespace Tarsel
