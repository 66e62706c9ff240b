#pragma once

#include "competition/ClassificationLists.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/SortableTableBase.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace Tarsel {

// A row of the federation ranking: place, nick and score.
class UlvarClassificationRow : public SortableTableRow<UlvarRowData> {
public:
    engine::Ref<engine::Image> background;
    engine::Color backgroundActiveColor = engine::Color::white();
    engine::Color backgroundInactiveColor = engine::Color::white();
    engine::Ref<engine::RichText> txtTotal;
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::RichText> txtPosition;

    void Clean() override;
    void SetValues(int position, const UlvarRowData& data) override;
    // The score as shown: "0.##", with a "+" when above 0.
    static std::string FormatScore(float score);
};

}  // namespace Tarsel
