#pragma once

#include <string>

#include "core/Languages.h"
#include "core/SerializableDictionaryBase.h"

namespace Tarsel {

// The voice-clip catalogue's table from a language to the content reference of its clip pack.
// A reference is the pack's content address.
class ReferencesByLanguage
    : public Collections::SerializableDictionaryBase<Languages, std::string> {
public:
    ReferencesByLanguage() = default;
};

}  // namespace Tarsel
