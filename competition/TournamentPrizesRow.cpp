/*
 * Fills one table row from a prize and empties it again when the row has nothing to show.
 * SetValues keeps its own copy of the prize, which the info button later hands to the detail view
 * through ShowPriceDetails. Widgets are optional, so each is tested before use.
 */
#include "competition/TournamentPrizesRow.h"

#include <string>

#include "competition/TournamentPrizesView.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void TournamentPrizesRow::SetValues(int /*position*/, const PrizeData& data) {
    prize = data;
    if (!fields.empty() && fields[0]) {
        fields[0]->SetText(std::to_string(data.place));
    }
    if (fields.size() > 1 && fields[1]) {
        // The placeholder is part of the translation key, so a quantity of 3 looks up "{0} " plus
        // the name and then puts 3 into the translated text. A quantity of 1 or less uses the
        // plain name as key.
        fields[1]->SetText(
            data.quantity > 1
                ? engine::FormatInvariant(LocalizationManager::TranslateText("{0} " + data.name),
                                          data.quantity)
                : LocalizationManager::TranslateText(data.name));
    }
    Show(goodMark, data.real);
    Show(coinsMark, !data.real);
    if (btnInfo) {
        btnInfo->gameObject().SetActive(true);
        // A row can be filled repeatedly; without removing the old listener, one click would open
        // the detail once per fill.
        btnInfo->onClick.RemoveAllListeners();
        engine::Ref<TournamentPrizesRow> self(this);
        btnInfo->onClick.AddListener([self] {
            if (self) {
                self->ShowPriceDetails();
            }
        });
    }
}

void TournamentPrizesRow::Clean() {
    // Only the two columns that SetValues writes are emptied, and fewer if the row has fewer
    // fields.
    for (std::size_t i = 0; i < fields.size() && i < 2; ++i) {
        if (fields[i]) {
            fields[i]->SetText("");
        }
    }
    Show(goodMark, false);
    Show(coinsMark, false);
    // The stored prize stays, but with the button hidden it can't be opened from here until the
    // next SetValues.
    if (btnInfo) {
        btnInfo->gameObject().SetActive(false);
    }
}

void TournamentPrizesRow::ShowPriceDetails() {
    if (view) {
        view->OpenPrize(prize);
    }
}

}  // namespace Tarsel
