/*
 * Walks the rich-text labels when G is released, strips each text of line breaks and records those
 * not met before at that place in the scene. CollectTexts gets a label's place from PathOf and its
 * text from CleanText, then passes new entries to WriteToLog and, for translatable labels in
 * English, to LocalizationsDB. The entry list carries over from pass to pass, so a repeated pass
 * reports only what is new.
 */
#include "core/GetTextComponents.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/LocalizationsDB.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/xr/Keyboard.h"

namespace Tarsel {

namespace {

std::string PathOf(const engine::SceneObject& object) {
    // Collected from the object up to its root and then read backwards, so a Title inside Menu
    // gives "/Menu/Title".
    std::vector<const engine::SceneObject*> chain;
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
        chain.push_back(o);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += "/" + (*it)->name();
    }
    return path;
}

}  // namespace

void GetTextComponents::Update() {
    if (engine::xr::CurrentKeyboard().GetKeyUp(static_cast<int>(engine::xr::KeyCode::G))) {
        CollectTexts();
    }
}

std::string GetTextComponents::CleanText(std::string_view text) {
    std::string clean;
    std::string word;
    // A word of tabs alone is blank too, and the text is trimmed of them at both ends, so a
    // label indented with tabs reports the same text as one without.
    auto endWord = [&] {
        const std::string_view trimmed = engine::text::Trim(word);
        if (!trimmed.empty()) {
            clean += clean.empty() ? "" : " ";
            // The first word goes in trimmed and later ones as they stand, tabs included; the
            // final Trim clears the tabs after the last word.
            clean += clean.empty() ? trimmed : std::string_view(word);
        }
        word.clear();
    };
    for (char c : text) {
        // Line breaks are dropped without ending the word: "Play \nnow" gives "Play now", while
        // "Play\nnow" gives "Playnow".
        if (c == ' ') {
            endWord();
        } else if (c != '\r' && c != '\n') {
            word += c;
        }
    }
    endWord();
    return std::string(engine::text::Trim(clean));
}

void GetTextComponents::CollectTexts() {
    const LocalizationManager* manager = LocalizationManager::instance();
    // Without a manager TranslateText returns the English text, so that case counts as English.
    const bool english = manager == nullptr || manager->currentLang == Languages::en;
    for (engine::RichText* label : engine::FindObjectsOfType<engine::RichText>(true)) {
        const engine::SceneObject& object = label->gameObject();
        const auto* translation = object.GetComponent<SetTextLocalizationComponent>();
        const std::string& shown = translation != nullptr && !translation->textWithArgs.empty()
                                       ? translation->textWithArgs
                                       : label->text();
        TextEntry entry{PathOf(object), CleanText(shown)};
        // Blank labels and plain whole numbers, such as a score of "42", hold nothing to
        // translate.
        if (entry.text.empty() || engine::ParseInt64(entry.text, engine::Culture::Invariant())) {
            continue;
        }
        // Path and text must both match, so a label whose text has changed is listed again.
        const bool seen = std::any_of(
            _activeTextObjects.begin(), _activeTextObjects.end(),
            [&](const TextEntry& e) { return e.path == entry.path && e.text == entry.text; });
        if (seen) {
            continue;
        }
        _activeTextObjects.push_back(entry);
        ++_textObjectCount;
        WriteToLog(entry, translation != nullptr);
        if (translation != nullptr && english) {
            for (Languages language : _languagesList) {
                // The empty callback means that the outcome of a report is not looked at here.
                LocalizationsDB::CreateText(engine::EnumName(language), entry.text, {});
            }
        }
    }
    engine::Log::Warning("Current texts: " + std::to_string(_textObjectCount));
}

void GetTextComponents::WriteToLog(const TextEntry& entry, bool translatable) const {
    const std::string lines = "\nPATH: " + entry.path + "\nTEXT: " + entry.text +
                              "\nID: " + (translatable ? "True" : "False") + "\n";
    std::string error;
    if (!engine::Files::AppendAllText(engine::Application::persistentDataPath() / logFileName,
                                      lines, &error)) {
        engine::Log::Error("Could not write the text list: " + error);
    }
}

}  // namespace Tarsel
