/*
 * Puts one text into a form with its language code and the application identifier and hands it to
 * Services together with the callback.
 */
#include "core/LocalizationsDB.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Tarsel {

void LocalizationsDB::CreateText(std::string_view code, std::string_view originalText,
                                 Services::Callback<bool> onFinished) {
    Services* services = Services::instance();
    // Without Services the text is only logged, and onFinished is not called.
    if (services == nullptr) {
        engine::Log::Error("No Services to report the text to: " + std::string(originalText));
        return;
    }
    Services::Form form{{"code", std::string(code)},
                        {"originaltext", std::string(originalText)},
                        {"appid", engine::Application::identifier()}};
    services->RequestBool(std::move(form), "localizationCreateText", std::move(onFinished), 5);
}

}  // namespace Tarsel
