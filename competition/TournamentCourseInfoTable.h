/*
 * Declares the menu that pages through a tournament's holes. dataRows is the course's hole count
 * and rows the objects built for one page, so rows.size() stays at tableRows or below while offset
 * moves on.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class TournamentCourseInfoRow;

// The holes of a course tournament, nine a page.
class TournamentCourseInfoTable : public MenuBase {
public:
    static constexpr int tableRows = 9;
    static constexpr float kRowX = -300.0f;
    static constexpr float kFirstRowY = 220.0f;
    static constexpr float kRowStep = 30.0f;

    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Ref<engine::SceneObject> table;
    engine::Ref<engine::SceneObject> scrollView;
    engine::Ref<engine::SceneObject> filterButtons;
    engine::Ref<engine::SceneObject> arrowUp;
    engine::Ref<engine::SceneObject> arrowDown;
    engine::Ref<engine::SceneObject> loadingIcon;

    int tournamentId = 0;
    std::vector<engine::Ref<TournamentCourseInfoRow>> rows;
    int dataRows = 0;
    // Index of the page's first hole, moved in steps of tableRows: 0, then 9.
    int offset = 0;
    bool initialized = false;

    void OpenHoleInfoTable(int id);
    using MenuBase::Initialize;
    // Overload of the base's Initialize, which the using declaration keeps visible beside it.
    void Initialize(int nHoles);
    void Previous();
    void Next();
    void Close() override;
    bool Initialized() const { return initialized; }

private:
    void SetData();
    void DestroyRows();
};

}  // namespace Tarsel
