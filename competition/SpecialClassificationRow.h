#pragma once

#include <vector>

#include "competition/ClassificationLists.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "displays/ClassificationRowBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// A row of an open tournament's board: the places that qualify for the finals stand out, and so
// does the local player's row.
class SpecialClassificationRow : public ClassificationRowBase<ClassicClassificationRowData> {
public:
    engine::Color backgroundActiveColor = engine::Color::white();
    engine::Color backgroundInactiveColor = engine::Color::white();
    engine::Color backgroundPlayerColor = engine::Color::white();
    engine::Color backgroundQualified = engine::Color::white();
    // One per hole of a set of nine.
    std::vector<engine::Ref<engine::RichText>> txtHoles;
    engine::Ref<engine::RichText> txtTotal;
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::RichText> txtHandicap;
    engine::Ref<engine::RichText> txtPosition;
    engine::Ref<SpecialClassificationSortableTable> classification;

    void Clean() override;
    void SetValues(int position, const ClassicClassificationRowData& data) override;
    void SwitchHoleSet() override;

    void CleanRows();
    void SetRowData();
    // Fills the hole texts in the course-play order of the table's hole list.
    void SetRowDataClassic(const ClassicClassificationRowData& data);

    const ClassicClassificationRowData& row() const { return _row; }
    int position() const { return _position; }
    // A cell's colour is its text's parent image's.
    static engine::Color CellColor(const engine::Ref<engine::RichText>& text);

private:
    void Paint(const engine::Color& color);

    ClassicClassificationRowData _row;
    int _position = 0;
};

}  // namespace Tarsel
