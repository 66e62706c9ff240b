/*
 * Fills and colours one row of the board. SetValues stores the data and the place, then goes
 * through SwitchHoleSet to SetRowData, which writes the texts and picks one colour for the whole
 * row. The owning table supplies the scoring, the hole set and, through its menu, the number of
 * qualifying places; a row without a table still shows its data, with no place qualified and no
 * plus signs.
 */
#include "competition/SpecialClassificationRow.h"

#include "account/PlayerManager.h"
#include "competition/ClassicClassificationRow.h"
#include "competition/SpecialClassificationMenu.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

engine::Image* Cell(const engine::Ref<engine::RichText>& text) {
    if (!text) {
        return nullptr;
    }
    // The colour sits on the image of the text's parent object, so moving a text in the scene
    // changes which cell is painted.
    engine::Transform* parent = text->transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

engine::Color SpecialClassificationRow::CellColor(const engine::Ref<engine::RichText>& text) {
    engine::Image* cell = Cell(text);
    return cell != nullptr ? cell->color() : engine::Color::clear();
}

void SpecialClassificationRow::Paint(const engine::Color& color) {
    // The loop runs over the addresses of the four fields, which avoids copying the references.
    // Hole texts have no part in the row's colour.
    for (const auto* text : {&txtPosition, &txtNick, &txtHandicap, &txtTotal}) {
        if (engine::Image* cell = Cell(*text)) {
            cell->SetColor(color);
        }
    }
}

void SpecialClassificationRow::Clean() {
    ClassificationRowBase<ClassicClassificationRowData>::Clean();
    CleanRows();
}

// Blanks only what is seen: _row and _position keep their last values, so row() and position()
// still return them afterwards.
void SpecialClassificationRow::CleanRows() {
    for (const auto& hole : txtHoles) {
        SetLabel(hole, "");
    }
    SetLabel(txtPosition, "");
    SetLabel(txtNick, "");
    SetLabel(txtTotal, "");
    SetLabel(txtHandicap, "");
    Paint(backgroundInactiveColor);
}

void SpecialClassificationRow::SetValues(int position, const ClassicClassificationRowData& data) {
    _row = data;
    _position = position;
    frontSet = classification ? classification->frontSet : true;
    SwitchHoleSet();
}

void SpecialClassificationRow::SwitchHoleSet() {
    // Taken from the table again on each call, because the table's hole set can change while the
    // row keeps its data.
    frontSet = classification ? classification->frontSet : true;
    SetRowData();
}

void SpecialClassificationRow::SetRowData() {
    SpecialClassificationMenu* menu =
        classification ? classification->SpecialClassification() : nullptr;
    const int qualified = menu != nullptr ? menu->GetQualified() : 0;
    PlayerManager* players = PlayerManager::instance();
    const bool local = players != nullptr && _row.nick == players->GetPlayerData().Nick;
    // Qualifying is tested first, so the local player in a qualifying place gets the qualified
    // colour and not his own. With 16 places, 16 qualifies and 17 does not. The colour follows the
    // place given to SetValues, while the number written below is the one in the data.
    if (_position <= qualified) {
        Paint(backgroundQualified);
    } else if (local) {
        Paint(backgroundPlayerColor);
    } else {
        Paint(backgroundActiveColor);
    }
    SetLabel(txtPosition, std::to_string(_row.position));
    SetLabel(txtNick, _row.nick);
    // One decimal at most, and none when it is zero: 7.5 gives "7.5" and 12.0 gives "12".
    SetLabel(txtHandicap, engine::FormatInvariant("{0:0.#}", _row.handicap));
    const bool medal = classification && classification->scoring == ScoringMode::Medal;
    // Under Medal scoring a count above zero gets a plus sign: 3 gives "+3", 0 gives "0" and -2
    // gives "-2". Other scorings write 3 as "3".
    SetLabel(txtTotal, (_row.strokes > 0 && medal ? "+" : "") + std::to_string(_row.strokes));
    // The hole texts stay empty: the open boards show totals only.
}

void SpecialClassificationRow::SetRowDataClassic(const ClassicClassificationRowData& data) {
    // The hole list and the scoring both come from the table, so nothing can be filled without
    // one.
    if (!classification) {
        return;
    }
    const bool medal = classification->scoring == ScoringMode::Medal;
    FillCourseHoleTexts(
        txtHoles, classification->holesInfo, data.holes.strokes, frontSet,
        [medal](int value) { return (value > 0 && medal ? "+" : "") + std::to_string(value); });
}

}  // namespace Tarsel
