/*
 * Pages through the offered lessons with a fixed set of buttons. Open asks for the list each time;
 * the answer reaches ShowAllClasses, which stores it and refreshes the buttons. _classShowingIndex
 * is the page, counted from 0, and it is kept between openings.
 */
#include "lessons/ConfigModeLearning.h"

#include "core/Response.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "lessons/LearningClassButton.h"
#include "lessons/LearningDB.h"

namespace Tarsel {

namespace {

void Show(const engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace

void ConfigModeLearning::Open() {
    // On a later opening the earlier list stays on show until the new one arrives.
    if (!_classList) {
        for (const auto& button : buttons) {
            Show(button.get(), false);
        }
    }
    engine::Ref<ConfigModeLearning> self(this);
    LearningDB::GetAllClasses([self](const Response& response, const ClassList& list) {
        if (self) {
            self->ShowAllClasses(response, list);
        }
    });
    ConfigMode::Open();
    UpdateNextPreviousButtons();
}

void ConfigModeLearning::ShowAllClasses(const Response& response, const ClassList& list) {
    if (!response.IsOk()) {
        // A failed request leaves the last list, or the lack of one, as it was.
        return;
    }
    _classList = list.rows;
    UpdateClassButtons();
}

void ConfigModeLearning::UpdateClassButtons() {
    const int n = static_cast<int>(buttons.size());
    const int count = _classList ? static_cast<int>(_classList->size()) : 0;
    for (int i = 0; i < n; ++i) {
        LearningClassButton* button = buttons[static_cast<std::size_t>(i)].get();
        // With 6 buttons, slot 2 on page 1 shows lesson 8, counted from 0. Slots that fall outside
        // the list are hidden, so a page out of range never reads past it.
        const int index = n * _classShowingIndex + i;
        if (index >= 0 && index < count) {
            if (button != nullptr) {
                button->SetClassID((*_classList)[static_cast<std::size_t>(index)].classname);
            }
            Show(button, true);
        } else {
            Show(button, false);
        }
    }
    UpdateNextPreviousButtons();
}

void ConfigModeLearning::UpdateNextPreviousButtons() {
    if (!_classList) {
        Show(previousPageButton.get(), false);
        Show(nextPageButton.get(), false);
        return;
    }
    const int n = static_cast<int>(buttons.size());
    // With no buttons, 0 stands in for a division by zero.
    const int pages = n == 0 ? 0 : static_cast<int>(_classList->size()) / n;
    Show(previousPageButton.get(), _classShowingIndex > 0);
    Show(nextPageButton.get(), _classShowingIndex < pages);
}

void ConfigModeLearning::GoNextPage() {
    // No bound is checked here; UpdateClassButtons copes with any page by its index test.
    ++_classShowingIndex;
    UpdateClassButtons();
}

void ConfigModeLearning::GoPreviousPage() {
    --_classShowingIndex;
    UpdateClassButtons();
}

}  // namespace Tarsel
