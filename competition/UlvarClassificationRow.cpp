/*
 * Fills one ranking row with place, nick and score, or blanks it; each widget is optional and is
 * skipped when not set.
 */
#include "competition/UlvarClassificationRow.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

// Only the plus sign needs adding, as a negative number brings its own minus: 2.5 gives "+2.5", -3
// gives "-3", 0 gives "0".
std::string UlvarClassificationRow::FormatScore(float score) {
    const std::string text = engine::ToString(score, "0.##");
    return score > 0.0f ? "+" + text : text;
}

void UlvarClassificationRow::Clean() {
    SortableTableRow<UlvarRowData>::Clean();
    SetLabel(txtPosition, "");
    SetLabel(txtNick, "");
    SetLabel(txtTotal, "");
    if (background) {
        background->SetColor(backgroundInactiveColor);
    }
}

// Starts from a cleaned row, so the background has to be set to the active colour after Clean has
// made it inactive.
void UlvarClassificationRow::SetValues(int position, const UlvarRowData& data) {
    Clean();
    if (background) {
        background->SetColor(backgroundActiveColor);
    }
    SetLabel(txtPosition, std::to_string(position));
    SetLabel(txtNick, data.nick);
    SetLabel(txtTotal, FormatScore(data.score));
}

}  // namespace Tarsel
