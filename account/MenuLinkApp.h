#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/MenuBase.h"

namespace engine {
class Image;
class RandomSource;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

// Pairs the player's account with the federation's member app: shows a short code for the
// player to type into the app, registers it with the services and polls until they confirm the
// link.
class MenuLinkApp : public MenuBase {
public:
    static constexpr float kPollSeconds = 5.0f;

    engine::Ref<engine::SceneObject> messageSuccess;
    engine::Ref<engine::SceneObject> buttonAccept;
    engine::Ref<engine::SceneObject> buttonReset;
    engine::Ref<engine::SceneObject> linkInstructions;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::RichText> txtCode;
    std::string characters = "0123456789";
    int _codeLength = 5;
    engine::RoutineHandle awaitResponse;
    bool _validated = false;

    // Where the code's characters come from; the device's non-predictable source unless a
    // test sets another. A guessable code would let anyone link an app to the player.
    void SetCodeSource(std::shared_ptr<engine::RandomSource> source);

    void Open() override;
    void Close() override;
    void CreateLink();
    std::string CreateCode();
    void Validated(bool state);
    void Reset();
    bool IsPolling() const { return awaitResponse.valid() && !awaitResponse.isDone(); }

private:
    engine::Routine AwaitResponse();

    std::shared_ptr<engine::RandomSource> codeSource_;
};

// Presents the member app with pictures in the player's language.
class MenuInfoApp : public MenuBase {
public:
    std::vector<engine::Ref<engine::Image>> gridImages;
    std::vector<std::shared_ptr<engine::Texture>> mobileEn;
    std::vector<std::shared_ptr<engine::Texture>> mobileEs;
    std::vector<std::shared_ptr<engine::Texture>> mobileKo;
    std::vector<std::shared_ptr<engine::Texture>> mobileJa;

    void Open() override;
};

// Named messages of the news page turned into actions of the game.
class ExternalLinks : public SingletonComponent<ExternalLinks> {
public:
    std::function<void()> goCurrentOpen;
    std::function<void()> goDubaiOpen;
    std::map<std::string, std::function<void()>> links;
    bool initialized = false;

    void Initialize();
    // Runs the action of that name; an unknown name or a missing action does nothing.
    void Go(const std::string& link);
};

}  // namespace Tarsel
