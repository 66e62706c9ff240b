#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "social/MemberData.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace Tarsel {

// The local player's federation member card: nick and member number. The number is the
// federation's when it gave one, else derived once from the registration and kept.
class MemberCard : public engine::Component {
public:
    static constexpr const char* kNumberKey = "memberNumber";
    static constexpr const char* kAvatarKey = "avatarUrl";
    static constexpr float kAvatarSeconds = 10.0f;

    engine::Ref<engine::RichText> memberName;
    engine::Ref<engine::RichText> memberNumber;
    engine::Ref<engine::Image> imageAvatar;

    void OnEnable() override;
    // Derives, shows and stores the number; an unreadable registration date changes nothing.
    void CreateMemberNumber(const MemberData& data);
    // The number of a registration, or none when its date cannot be read.
    static std::optional<std::string> MemberNumberOf(const MemberData& data);

private:
    void ShowNumber(const std::string& number);
    // The picture at the stored address, again every kAvatarSeconds; a failed download ends it
    // until the card is shown again.
    engine::Routine AvatarRoutine();
};

}  // namespace Tarsel
