/*
 * Fills the local player's card when it is enabled and keeps its picture fresh in a routine beside
 * the text. The number is looked up in order: the prefs, then the memberId in the service's reply,
 * then one derived from that reply's position and registration date. The derived number is stored
 * in the prefs, so the next showing needs no request; a number from the service is shown without
 * being stored here.
 */
#include "social/MemberCard.h"

#include <cstdint>
#include <memory>

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "competition/TournamentDates.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "social/AvatarPicture.h"

namespace Tarsel {

namespace {

// Least width of the digits after the minutes; a longer block is kept whole.
constexpr std::size_t kBlockLength = 8;

}  // namespace

void MemberCard::OnEnable() {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return;
    }
    // Started before the prefs check, whose early return would otherwise leave a card with a
    // stored number without its picture.
    StartRoutine(AvatarRoutine());
    if (memberName) {
        memberName->SetText(players->GetPlayerData().Nick);
    }
    engine::Prefs& prefs = engine::World::Current().prefs();
    if (prefs.HasKey(kNumberKey)) {
        ShowNumber(prefs.GetString(kNumberKey));
        return;
    }
    // The reply may arrive after the card is gone, so the callback tests this reference first.
    engine::Ref<MemberCard> self(this);
    PlayerDB::GetMemberData(players->GetPlayerData().Userid,
                            [self](const Response& r, const MemberData& data) {
                                if (!self) {
                                    return;
                                }
                                if (!r.IsOk()) {
                                    engine::Log::Error("DB Error: PlayerDB.GetMemberNumber");
                                    return;
                                }
                                if (!data.memberId.empty()) {
                                    self->ShowNumber(data.memberId);
                                } else {
                                    self->CreateMemberNumber(data);
                                }
                            });
}

std::optional<std::string> MemberCard::MemberNumberOf(const MemberData& data) {
    const std::optional<engine::DateTime> registered = TournamentDates::Parse(data.registerDate);
    if (!registered) {
        return std::nullopt;
    }
    // Both instants are read as local times of the same offset: the span is the wall-clock one.
    const std::int64_t ticks = registered->Ticks() - engine::DateTime(1970, 1, 1).Ticks();
    // Integer division drops the started minute; its seconds enter the number through their last
    // digit.
    const std::int64_t minutes = ticks / engine::DateTime::TicksPerMinute;
    const std::int64_t secondsPart = ticks / engine::DateTime::TicksPerSecond % 60;
    const std::int64_t minutesPart = minutes % 60;
    // For 1970-01-02 03:24:37 and position 152: 1644 minutes, then 7 (from 37), 152 and 4 (from
    // 24) give 71524, padded to 00071524; the number is 164400071524.
    std::string block = std::to_string(secondsPart % 10) + std::to_string(data.position) +
                        std::to_string(minutesPart % 10);
    if (block.size() < kBlockLength) {
        block.insert(0, kBlockLength - block.size(), '0');
    }
    return std::to_string(minutes) + block;
}

void MemberCard::CreateMemberNumber(const MemberData& data) {
    const std::optional<std::string> number = MemberNumberOf(data);
    if (!number) {
        engine::Log::Error("Unreadable registration date \"" + data.registerDate +
                           "\": no member number");
        return;
    }
    ShowNumber(*number);
    engine::World::Current().prefs().SetString(kNumberKey, *number);
}

engine::Routine MemberCard::AvatarRoutine() {
    while (true) {
        // Read again on each pass, so a changed address is picked up without reopening the card.
        const std::string url = engine::World::Current().prefs().GetString(kAvatarKey, "");
        if (url.empty()) {
            co_await engine::Seconds{kAvatarSeconds};
            continue;
        }
        std::shared_ptr<engine::HttpOperation> download =
            engine::HttpSystem::Client().Send(engine::HttpRequest::Get(url));
        // Waits frame by frame, so the game keeps running during the download.
        while (!download->isDone()) {
            co_await engine::NextFrame{};
        }
        std::string error = download->error();
        // A finished transfer can still carry a refusal: a 404 without a transport error becomes
        // "HTTP 404" and skips decoding.
        if (error.empty() && download->statusCode() != 200) {
            error = "HTTP " + std::to_string(download->statusCode());
        }
        std::shared_ptr<engine::Texture> picture;
        if (error.empty()) {
            picture = DecodeAvatarPicture(download->bytes(), error);
        }
        // Comes after the last use of the bytes and before the failure exit, so both outcomes
        // release the download.
        download->Release();
        if (!picture) {
            engine::Log::Error("Avatar download failed: " + error);
            co_return;
        }
        if (imageAvatar) {
            imageAvatar->SetSprite(picture);
        }
        co_await engine::Seconds{kAvatarSeconds};
    }
}

void MemberCard::ShowNumber(const std::string& number) {
    if (memberNumber) {
        memberNumber->SetText(number);
    }
}

}  // namespace Tarsel
