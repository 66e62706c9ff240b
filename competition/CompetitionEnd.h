#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class MenuBase;
class MenuMessage;
class TournamentMenu;
class TournamentTable;

// What the end of a competition shows with: the screens and texts it reaches. It holds them
// for the scene and does nothing of its own.
class CompetitionEnd : public engine::Component {
public:
    engine::Ref<MenuMessage> messageScreen;
    engine::Ref<TournamentTable> tournamentTable;
    engine::Ref<TournamentMenu> tournamentMenu;
    engine::Ref<MenuBase> rankingMenu;
    engine::Ref<engine::RichText> txtStatus;
    engine::Ref<engine::RichText> txtTournament;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::Button> btnFinalRanking;
    engine::Ref<engine::Image> imgDifficulty;
    std::shared_ptr<engine::Texture> bgrEasy;
    std::shared_ptr<engine::Texture> bgrMedium;
    std::shared_ptr<engine::Texture> bgrHard;
    int retries = 0;
};

}  // namespace Tarsel
