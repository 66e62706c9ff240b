#pragma once

#include <memory>
#include <string>
#include <vector>

#include "competition/ClassificationRowData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "platform/SortableTableBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// A row of a shot-based ranking (target shots, driving range): position, nick, the points of the
// four club events, the bonus, the total and four achievement marks. Every value is a child of
// the row, by child index, in the menu tables' layout (from child 2) or the in-round one (from 0).
class ClassificationRow : public SortableTableRow<ClassificationRowData> {
public:
    engine::Ref<engine::Image> background;
    engine::Color backgroundActiveColor = engine::Color::white();
    engine::Color backgroundInactiveColor = engine::Color::white();
    std::vector<std::shared_ptr<engine::Texture>> flags;
    engine::Ref<engine::Image> flagIcon;
    int maxNickLength = 18;
    // The child index of the next field written.
    int initialPosition = 2;
    int finalPosition = 0;

    void Clean() override;
    void SetValues(int position, const ClassificationRowData& data) override;

    void SetData(const ClassificationRowData& data, bool inGame, bool animate);
    void SetValue(int fieldPos, int value);
    // The first `length` characters of `value`.
    void SetValue(int fieldPos, const std::string& value, int length);
    // Zero-padded to `length` digits.
    void SetValue(int fieldPos, int value, int length);
    void SetAchievement(int fieldPos, int value, bool animate);
    void EnableAllFields(bool active);
    void EnableField(int index, bool active);
    void ResetValues();
    // Distance tournaments rank by distance alone: their rows keep position, nick and total.
    void CleanColumns(const std::string& clubs, const std::string& scoreType);

protected:
    engine::SceneObject* Child(int index) const;
    engine::RichText* Field(int index) const;
    void SetText(int fieldPos, const std::string& text);
};

}  // namespace Tarsel
