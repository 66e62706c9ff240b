#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// One row of a players' list: the nick and a ready or not-ready mark.
class ExpectedPlayer : public engine::Component {
public:
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::Image> imgState;
    std::shared_ptr<engine::Texture> sprOnline;
    std::shared_ptr<engine::Texture> sprOffline;
    std::string Userid;
    std::string Nick;

    void SetPlayerData(const std::string& userid, const std::string& nick);
    void SetReady(bool state);
    // Shows or hides the mark.
    void SetWaiting(bool state);
    // Not ready and hidden.
    void Reset();

    bool IsReady() const { return ready_; }

private:
    bool ready_ = false;
};

}  // namespace Tarsel
