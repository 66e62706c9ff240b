#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/DictionaryCaseInsensitive.h"
#include "core/Languages.h"
#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"

namespace Tarsel {

// The language of the run and the table from English text to its translation. Every text the
// player sees is written in English and translated through TranslateText. The table comes from
// the language's translation file, cached in the persistent data folder and brought up to date
// from the translation root at every start; English needs no file.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
public:
    using StringDictionary = std::unordered_map<std::string, std::string, DictionaryCaseInsensitive,
                                                DictionaryCaseInsensitive>;

    static constexpr const char* kLanguagePref = "language";

    // Configuration: `none` takes the stored language (or detects one on the first start); any
    // other value forces that language.
    Languages overrideLang = Languages::none;
    // Configuration: log every key that has no translation.
    bool _logNotExists = false;

    // Fixed for the run when the component starts.
    Languages currentLang = Languages::en;
    // The culture name of `currentLang`; dates sent by the services are read with it.
    std::string culture = "en-US";
    std::string _url;
    std::string _localPath;
    std::string _fullPath;
    StringDictionary stringDictionary;

    void Start() override;

    // The translation of `baseText`, or `baseText` itself when there is none; either way cut at
    // its first "\." so that a key can carry a suffix that never shows.
    static std::string TranslateText(std::string_view baseText, bool log = false);
    // The device's language as one of ours; `en` when it is none of them.
    static Languages AutoDetectLanguage();
    // The language that a two-letter device code names (any letter case); `en` for none.
    static Languages LanguageFromCode(std::string_view code);
    static std::string CleanKeySlashes(std::string_view text);
    static std::string CultureOf(Languages language);

    // Adds the lines of a new file and refreshes the texts shown.
    void UpdateDictionary(std::string_view fileContents);
    // Adds one line of a translation file; a key already present keeps its text.
    void AddTextLine(std::string_view row);

private:
    Languages ChooseLanguage() const;
    void LoadCachedFile();
    // Whether a downloaded file may replace the cached one.
    bool AcceptDownload(const std::string& text) const;
    void StoreFile(const std::string& text) const;
    std::string FileUrl() const;

    engine::Routine DownloadRoutine();
    engine::Routine UpdateRoutine();
};

}  // namespace Tarsel
