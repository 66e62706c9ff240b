#pragma once

#include <string>

#include "competition/ClassificationLists.h"
#include "competition/ClassificationSortableTableBase.h"
#include "course/HolesInfoList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "round/GameCodes.h"

namespace Tarsel {

struct Response;

// A server-paged board of course rounds (a course-round tournament or an open one's segment):
// it asks the page for the local player by nick, with the board's scoring, and shows his place.
class CourseRoundSortableTable
    : public ClassificationSortableTableBase<ClassicClassificationRowData> {
public:
    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtPosition;
    engine::Ref<engine::Button> btnNextHoles;
    engine::Ref<engine::Button> btnPrevHoles;

    ScoringMode scoring = ScoringMode::Match;
    // The tournament's holes, for course play.
    HolesInfoList holesInfo;
    bool frontSet = true;

    void LoadData(const std::string& order, int page) override;
    virtual void OnFindPlayerClicked();
    int playerPosition() const { return _playerPosition; }

protected:
    virtual int Board() const = 0;
    // Before a page is asked.
    virtual void BeforeLoad() {}
    // A reply with rows, before they are shown.
    virtual void OnRowsLoaded(const ClassicClassificationList& /*list*/) {}
    // Whether the rows wait for the tournament's hole list (kept in holesInfo) before they show.
    virtual bool WantsHoles() const { return false; }
    // The hole list arrived (`read`) or could not be read (holesInfo then empty).
    virtual void OnHolesLoaded(bool /*read*/) {}
    // Ignored while loading: shows the other half's button and redraws the rows.
    void SwitchHoles(bool front);

private:
    void OnLoaded(const PageRequest& request, const Response& response,
                  const ClassicClassificationList& list);

    int _playerPosition = 0;
};

}  // namespace Tarsel
