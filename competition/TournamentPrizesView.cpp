/*
 * Opens the detail of one prize, with translated texts and a picture fetched by the prize's id.
 * LoadPicture is static and needs only an image, so the rewards window uses it too.
 */
#include "competition/TournamentPrizesView.h"

#include <string>

#include "core/DownloadManager.h"
#include "core/LocalizationManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void TournamentPrizesView::OpenPrize(const PrizeData& prize) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    } else {
        Open();
    }
    if (txtName) {
        txtName->SetText(LocalizationManager::TranslateText(prize.name));
    }
    if (txtDescription) {
        txtDescription->SetText(LocalizationManager::TranslateText(prize.description));
    }
    LoadPicture(image, prize.id);
}

void TournamentPrizesView::LoadPicture(const engine::Ref<engine::Image>& image, int id) {
    if (!image) {
        return;
    }
    // Blacking the image out at once hides the picture of the previous prize while the new one
    // loads.
    image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    DownloadManager* downloads = DownloadManager::instance();
    // Without a download manager, or when no texture comes back, the image simply stays black.
    if (downloads == nullptr) {
        return;
    }
    engine::Ref<engine::Image> target = image;
    // The id alone makes the path, so prize 12 is read from "prizes/12.jpg".
    downloads->GetTexture("prizes/" + std::to_string(id) + ".jpg",
                          [target](std::shared_ptr<engine::Texture> texture) {
                              if (!target || !texture) {
                                  return;
                              }
                              target->SetSprite(std::move(texture));
                              // The tint must go back to white, or the black set before the
                              // download would still cover the new sprite.
                              target->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
                          });
}

}  // namespace Tarsel
