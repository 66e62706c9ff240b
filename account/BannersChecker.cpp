/*
 * Polls the services for the banner to show and switches the scene's selector to match.
 * FixedUpdate() counts the steps, BannersGet() sends the request and OnBanner() applies the reply.
 * The selector is shared through a world-local reference.
 */
#include "account/BannersChecker.h"

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/ObjectSelector.h"

namespace Tarsel {

void BannersChecker::FixedUpdate() {
    frames += 1.0f;
    if (frames > kStepsPerPoll) {
        frames = 0.0f;
        BannersGet();
    }
}

ObjectSelector* BannersChecker::Selector() {
    // A reference to the shared slot, so the assignment below is kept for later calls. A failed
    // lookup leaves it empty and the next call searches again.
    engine::Ref<ObjectSelector>& kept = os.Get();
    if (!kept) {
        if (engine::SceneObject* object = engine::SceneObject::Find(kSelectorName)) {
            kept = object->GetComponent<ObjectSelector>();
        }
    }
    return kept.get();
}

bool BannersChecker::IsShown(ObjectSelector& selector, int index) {
    const engine::Ref<engine::SceneObject> item = selector.GetByIndex(index);
    return item && item->activeSelf();
}

void BannersChecker::BannersGet() {
    if (Selector() == nullptr) {
        return;
    }
    // Without the services (a scene on its own) the banner simply stays.
    Services* services = Services::instance();
    if (services == nullptr) {
        return;
    }
    // The reply may arrive after this component is gone; the callback tests the reference before
    // using it.
    engine::Ref<BannersChecker> self(this);
    services->RequestString(
        {}, "bannersGet",
        [self](const Response& response, const std::string& reply) {
            if (self && response.IsOk()) {
                self->OnBanner(reply);
            }
        },
        kRetries);
}

void BannersChecker::OnBanner(const std::string& reply) {
    ObjectSelector* selector = Selector();
    if (selector == nullptr) {
        return;
    }
    if (reply == kDefaultBanner) {
        // Switches only when the other banner is showing, so a repeated reply does not select
        // again, and a banner with neither item active is left as it is.
        if (IsShown(*selector, 1)) {
            selector->Select(0);
        }
    } else if (reply == kSponsorBanner) {
        if (IsShown(*selector, 0)) {
            selector->Select(1);
        }
    } else if (reply != lastUnknown_) {
        // Said once: the poll repeats every second or so.
        lastUnknown_ = reply;
        engine::Log::Warning("Banners: unknown banner " + Services::LoggableText(reply));
    }
}

void BannersChecker::BannersSet(const std::string& value) {
    if (Services* services = Services::instance()) {
        // No reply handler: the local banner is not touched here and follows with a later poll.
        services->RequestString({{"value", value}}, "bannersSet", {}, kRetries);
    }
}

}  // namespace Tarsel
