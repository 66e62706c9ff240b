#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Languages.h"
#include "core/TextEntry.h"
#include "engine/core/Component.h"

namespace Tarsel {

// Developer tool: lists the texts of every rich-text label in the loaded scenes (inactive menus
// too) and, in English, reports the translatable ones to the services so that they reach the
// translators. Each new text is also written to a developer log file in the data folder.
class GetTextComponents : public engine::Component {
public:
    std::vector<TextEntry> _activeTextObjects;
    int _textObjectCount = 0;
    // Configuration: the languages to request translations for.
    std::vector<Languages> _languagesList;
    // Configuration: the developer log file, in the persistent data folder.
    std::string logFileName = "texts.log";

    // One pass over the loaded scenes; releasing the developer key G runs it.
    void CollectTexts();
    void Update() override;

    // Line breaks removed, words joined by single blanks.
    static std::string CleanText(std::string_view text);

private:
    void WriteToLog(const TextEntry& entry, bool translatable) const;
};

}  // namespace Tarsel
