/*
 * Copies the service address and key from the config and sends the key with each e-mail; Configure
 * comes before Validate unless both fields are set directly.
 */
#include "core/EmailValidator.h"

#include <utility>

#include "core/GameConfig.h"

namespace Tarsel {

void EmailValidator::Configure(const GameConfig& config) {
    serviceURL = config.emailValidatorUrl;
    apiKey = config.emailValidatorApiKey;
}

void EmailValidator::Validate(const std::string& email, Callback onFinish) {
    Request<Response>({{"EmailAddress", email}, {"APIKey", apiKey}}, serviceURL,
                      std::move(onFinish));
}

}  // namespace Tarsel
