#pragma once

#include "competition/TournamentRecords.h"
#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace Tarsel {

// The detail of one prize: its name, description and picture.
class TournamentPrizesView : public MenuBase {
public:
    engine::Ref<engine::RichText> txtName;
    engine::Ref<engine::RichText> txtDescription;
    engine::Ref<engine::Image> image;

    void OpenPrize(const PrizeData& prize);
    // The picture of prize `id` on `image`: black until it has arrived, then shown in white.
    static void LoadPicture(const engine::Ref<engine::Image>& image, int id);
};

}  // namespace Tarsel
