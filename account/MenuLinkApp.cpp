/*
 * Pairs an account with the member app, shows that app's pictures and runs named actions for news
 * pages. CreateLink draws a code, registers it and makes sure one polling routine runs; each reply
 * reaches Validated, which switches the screen between instructions and success. The routine
 * handle doubles as the "screen is open" state, so Close must clear it.
 */
#include "account/MenuLinkApp.h"

#include <random>
#include <utility>

#include "account/PlayerDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The operating system's non-predictable random numbers.
class DeviceRandom : public engine::RandomSource {
public:
    int Range(int min, int maxExclusive) override {
        if (maxExclusive <= min) {
            return min;
        }
        // The distribution includes both ends, hence the minus one: Range(0, 10) draws 0 to 9.
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(device_);
    }
    float Range(float min, float maxInclusive) override {
        return std::uniform_real_distribution<float>(min, maxInclusive)(device_);
    }
    float Value() override { return Range(0.0f, 1.0f); }

private:
    std::random_device device_;
};

}  // namespace

void MenuLinkApp::SetCodeSource(std::shared_ptr<engine::RandomSource> source) {
    codeSource_ = std::move(source);
}

void MenuLinkApp::Open() {
    CreateLink();
}

void MenuLinkApp::CreateLink() {
    SetActive(messageSuccess, false);
    SetActive(linkInstructions, false);
    SetActive(buttonReset, false);
    SetActive(loading, true);
    PlayerDB::LinkApp(CreateCode());
    MenuBase::Open();
    // A new code made while the screen is open is served by the routine already running; a second
    // one would double the requests.
    if (!IsPolling()) {
        awaitResponse = StartRoutine(AwaitResponse());
    }
}

std::string MenuLinkApp::CreateCode() {
    if (!codeSource_) {
        codeSource_ = std::make_shared<DeviceRandom>();
    }
    std::string code;
    const int alphabet = static_cast<int>(characters.size());
    // With ten digits and length 5 this gives codes from 00000 to 99999; an empty alphabet gives
    // an empty code instead of an out-of-range index.
    for (int i = 0; i < _codeLength && alphabet > 0; ++i) {
        const int drawn = codeSource_->Range(0, alphabet);
        // A source that answers outside the range is a fault of the source; keep the code valid.
        code += characters[static_cast<std::size_t>(drawn >= 0 && drawn < alphabet ? drawn : 0)];
    }
    if (txtCode) {
        txtCode->SetText(code);
    }
    return code;
}

engine::Routine MenuLinkApp::AwaitResponse() {
    engine::Ref<MenuLinkApp> self(this);
    while (true) {
        PlayerDB::GetConfirmation([self](const Response& response, bool linked) {
            // A reply that comes after the screen closed belongs to no screen.
            if (!self || !self->IsPolling()) {
                return;
            }
            SetActive(self->loading, false);
            self->Validated(response.IsOk() && linked);
        });
        // The wait follows the request, so the first question goes out without a five-second
        // delay.
        co_await engine::Seconds{kPollSeconds};
    }
}

void MenuLinkApp::Validated(bool state) {
    if (state) {
        _validated = true;
    }
    SetActive(buttonReset, state);
    SetActive(messageSuccess, state);
    SetActive(linkInstructions, !state);
    // A negative reply after a confirmed one means the link no longer holds, so a fresh code is
    // issued. Clearing _validated keeps the following negative replies from replacing that code
    // every five seconds.
    if (!state && _validated) {
        CreateLink();
        _validated = false;
    }
}

void MenuLinkApp::Reset() {
    PlayerDB::ResetApp();
    CreateLink();
}

void MenuLinkApp::Close() {
    // Read before the handle is cleared, because IsPolling is false afterwards; the final LinkApp
    // call is thus made only by a Close that ended a running poll.
    const bool polling = IsPolling();
    if (polling) {
        StopRoutine(awaitResponse);
    }
    awaitResponse = {};
    MenuBase::Close();
    if (polling) {
        PlayerDB::LinkApp("");
    }
}

void MenuInfoApp::Open() {
    MenuBase::Open();
    const Languages language = LocalizationManager::instance() != nullptr
                                   ? LocalizationManager::instance()->currentLang
                                   : Languages::en;
    engine::Log::Warning("Current language: " + std::string(engine::EnumName(language)));
    const std::vector<std::shared_ptr<engine::Texture>>* pictures = &mobileEn;
    switch (language) {
        case Languages::es:
            pictures = &mobileEs;
            break;
        case Languages::jp:
            pictures = &mobileJa;
            break;
        case Languages::kr:
            pictures = &mobileKo;
            break;
        default:
            break;
    }
    // Bounded by both lists: with six cells and four pictures, the last two cells keep their
    // sprites.
    for (std::size_t i = 0; i < gridImages.size() && i < pictures->size(); ++i) {
        if (gridImages[i]) {
            gridImages[i]->SetSprite((*pictures)[i]);
        }
    }
}

void ExternalLinks::Initialize() {
    // The map holds copies of the functions, so one assigned after the first Go has no effect
    // until Initialize runs again.
    links = {{"GoCurrentOpen", goCurrentOpen}, {"GoDubaiOpen", goDubaiOpen}};
    initialized = true;
}

void ExternalLinks::Go(const std::string& link) {
    if (!initialized) {
        Initialize();
    }
    const auto found = links.find(link);
    if (found != links.end() && found->second) {
        found->second();
    }
}

}  // namespace Tarsel
