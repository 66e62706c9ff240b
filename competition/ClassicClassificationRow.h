#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "competition/ClassicClassificationSortableTable.h"
#include "competition/ClassificationLists.h"
#include "competition/GolfCourseType.h"
#include "course/HolesInfoList.h"
#include "displays/ClassificationRowBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// Writes a course-play round into the hole texts of one set of nine. The round's values follow
// the tournament's hole list, front-nine holes first: on the front set the j-th hole numbered 9
// or less takes value j; on the back set the k-th hole numbered above 9 takes value f + k, f
// being the number of front-nine holes in the list.
void FillCourseHoleTexts(const std::vector<engine::Ref<engine::RichText>>& texts,
                         const HolesInfoList& holes, const std::vector<std::int32_t>& values,
                         bool frontSet, const std::function<std::string(int)>& text);

// A row of a course-round ranking: place, nick, total and the values of one set of nine holes;
// it keeps its record so that a switch of halves redraws it.
class ClassicClassificationRow : public ClassificationRowBase<ClassicClassificationRowData> {
public:
    static constexpr std::size_t kHolesPerSet = 9;

    engine::Ref<engine::Image> background;
    engine::Color backgroundActiveColor = engine::Color::white();
    engine::Color backgroundInactiveColor = engine::Color::white();
    // One per hole of a set of nine.
    std::vector<engine::Ref<engine::RichText>> txtHoles;
    engine::Ref<engine::RichText> txtTotal;
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::RichText> txtPosition;
    engine::Ref<ClassicClassificationSortableTable> classification;

    void Clean() override;
    void SetValues(int position, const ClassicClassificationRowData& data) override;
    void SwitchHoleSet() override;

    void CleanRows();
    void SetRowData();
    // Course play: the values follow the tournament's hole list, front-nine holes first.
    void SetRowDataClassic(const ClassicClassificationRowData& data);
    // Other boards: one value per hole in hole order.
    void SetRowDataOther(const ClassicClassificationRowData& data);

    // The fixed table's fills: a course-round row, whose hole values come with the player's
    // stored round (none on a federation course), and a federation ranking row.
    void SetData(const ClassicClassificationRowData& data, int position, int tournamentId,
                 const std::vector<int>& parPerHole, int coursePar, int score,
                 GolfCourseType golfCourseType, bool firstSet);
    void SetUlvarData(const UlvarRowData& data, int position);

    const ClassicClassificationRowData& row() const { return _row; }

private:
    std::string ValueText(int value) const;
    void SetHole(std::size_t index, int value);

    ClassicClassificationRowData _row;
};

}  // namespace Tarsel
