#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/MenuBase.h"

namespace engine {
class Button;
class Image;
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// One rating column: a player of the game and his one to five stars.
class RatePlayer : public engine::Component {
public:
    static constexpr int kStars = 5;

    engine::Ref<engine::RichText> txtPlayer;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color fillColor = engine::Color::yellow();

    void OnEnable() override;
    void SetName(const std::string& name);
    void OnChangeRating(int star);
    // Sends the shown rating for the shown player; the service keeps the last one of each pair.
    void SendRating();
    int rating() const { return _rating; }

private:
    int _rating = kStars;
    engine::Color _votedColor = engine::Color::white();
};

// After an online game: the player rates every other player of it.
class MenuRating : public MenuBase {
public:
    engine::Ref<engine::SceneObject> rating;
    // One column and one rate button per turn of the game.
    std::vector<engine::Ref<RatePlayer>> columns;
    std::vector<engine::Ref<engine::Button>> buttons;

    MenuRating();
    void Open() override;
    void Close() override;
    void ResetButtons();
    void RateAndExit();
    void Rate(int player);

private:
    // The columns of other players shown by the last Open.
    std::vector<int> _rated;
};

}  // namespace Tarsel
