#pragma once

#include <optional>
#include <vector>

#include "displays/ConfigMode.h"
#include "engine/core/Ref.h"
#include "lessons/LearningRecords.h"

namespace engine {
class Button;
}

namespace Tarsel {

class LearningClassButton;
struct Response;

// The lesson page of the game modes: the lessons the services offer, a page of buttons at a time.
class ConfigModeLearning : public ConfigMode {
public:
    std::vector<engine::Ref<LearningClassButton>> buttons;
    engine::Ref<engine::Button> previousPageButton;
    engine::Ref<engine::Button> nextPageButton;

    void Open() override;
    void ShowAllClasses(const Response& response, const ClassList& list);
    void UpdateClassButtons();
    void UpdateNextPreviousButtons();
    void GoNextPage();
    void GoPreviousPage();

    int Page() const { return _classShowingIndex; }
    const std::optional<std::vector<Classes>>& ClassesShown() const { return _classList; }

private:
    std::optional<std::vector<Classes>> _classList;
    int _classShowingIndex = 0;
};

}  // namespace Tarsel
