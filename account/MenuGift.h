#pragma once

#include <string>

#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "platform/ObjectSelector.h"

namespace Tarsel {

// The message of a club set won by lowering the handicap; the set has been given already.
class MenuGift : public engine::Component {
public:
    engine::Ref<SetTextLocalizationComponent> message;
    // Index 0 shows the Veltro pictures and text, 1 the Quorvel ones.
    engine::Ref<ObjectSelector> imageSelector;
    engine::Ref<ObjectSelector> textSelector;
    engine::Ref<engine::Text> txtHandicapVeltro;
    engine::Ref<engine::Text> txtHandicapQuorvel;
    std::string veltroText =
        "YOUR HANDICAP IS UNDER {0}.<br>YOU GOT THE VELTRO CLUB SET FROM STROMA!";
    std::string quorvelText =
        "YOUR HANDICAP IS UNDER {0}.<br>YOU GOT THE QUORVEL CLUB SET FROM STROMA!";

    void ShowGiftVeltroSet();
    void ShowGiftQuorvelSet();

private:
    void Show(const std::string& text, const char* handicap, int index,
              const engine::Ref<engine::Text>& threshold);
};

}  // namespace Tarsel
