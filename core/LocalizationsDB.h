#pragma once

#include <string>
#include <string_view>

#include "core/Services.h"

namespace Tarsel {

// Reports English texts to the services so that they are added to the translation files.
class LocalizationsDB {
public:
    // `code` is the language's name ("es"); the reply says whether the text was taken.
    static void CreateText(std::string_view code, std::string_view originalText,
                           Services::Callback<bool> onFinished);
};

}  // namespace Tarsel
