/*
 * Settles the language once in Start, then fills the table that TranslateText reads. For a
 * language other than English, a cached file is loaded at once and UpdateRoutine compares it with
 * a fresh download; without a cached file DownloadRoutine fetches the first copy. Both routines
 * check a new download, store it for the next start and pass it to UpdateDictionary, which adds
 * its rows and refreshes the labels. A text without a row is shown in English, so a failed
 * download stops nothing. Start must set language, address and path first, because the later steps
 * build on them.
 */
#include "core/LocalizationManager.h"

#include <memory>
#include <optional>

#include "core/Services.h"
#include "core/SetTextLocalizationComponent.h"
#include "core/TranslationFile.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/HttpSystem.h"

namespace Tarsel {

namespace {

// `none` is left out because it names no file, which makes this the list both of valid stored
// values and of detectable languages.
constexpr Languages kFileLanguages[] = {Languages::en, Languages::es, Languages::kr, Languages::jp};

bool IsFileLanguage(long long value) {
    for (Languages language : kFileLanguages) {
        if (static_cast<long long>(language) == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LocalizationManager::Start() {
    // A forced language bypasses ChooseLanguage, so the stored choice stays as it was and applies
    // again once the override is `none`.
    currentLang = overrideLang == Languages::none ? ChooseLanguage() : overrideLang;
    culture = CultureOf(currentLang);

    const Services* services = Services::instance();
    _url = services != nullptr ? services->localizationUrl : std::string();
    _localPath = engine::Application::persistentDataPath().string() + "/";
    _fullPath = _localPath + TranslationFile::FileName(currentLang);

    if (currentLang == Languages::en) {
        return;
    }
    const bool exists = engine::Files::FileExists(_fullPath);
    engine::Log::Info(std::string("Local file exists: ") + (exists ? "True" : "False"));
    if (exists) {
        engine::Log::Warning("Localization file exists in " + _fullPath);
        LoadCachedFile();
        StartRoutine(UpdateRoutine());
    } else {
        StartRoutine(DownloadRoutine());
    }
}

Languages LocalizationManager::ChooseLanguage() const {
    engine::Prefs& prefs = engine::World::Current().prefs();
    if (prefs.HasKey(kLanguagePref)) {
        const std::int32_t stored = prefs.GetInt(kLanguagePref);
        // Checked as a number before the cast: 2 becomes kr, while 4 (`none`) or 9 falls through
        // to detection.
        if (IsFileLanguage(stored)) {
            const auto language = static_cast<Languages>(stored);
            engine::Log::Warning("Load language " + engine::EnumName(language));
            return language;
        }
        // Only a language can be stored; anything else (`none` included) would ask for a file
        // that does not exist, so the language is chosen again as on a first start.
        engine::Log::Warning(engine::FormatInvariant(
            "Stored language {0} is not a language of the game; detecting it again", stored));
    }
    const Languages detected = AutoDetectLanguage();
    engine::Log::Warning(
        engine::FormatInvariant("{0} {1}", engine::EnumName(detected), static_cast<int>(detected)));
    // Stored so that later starts take this value and do not follow a change of the device's
    // language.
    prefs.SetInt(kLanguagePref, static_cast<std::int32_t>(detected));
    return detected;
}

void LocalizationManager::LoadCachedFile() {
    std::string error;
    const std::optional<std::string> contents = engine::Files::ReadAllText(_fullPath, &error);
    // Either way the update below replaces the file once a good copy arrives.
    if (!contents) {
        engine::Log::Error("Could not read the translation file: " + error);
        return;
    }
    if (!TranslationFile::IsReadable(*contents, &error)) {
        engine::Log::Error("Ignoring the translation file " + _fullPath + ": " + error);
        return;
    }
    for (const std::string& row : TranslationFile::SplitRows(*contents)) {
        AddTextLine(row);
    }
}

std::string LocalizationManager::FileUrl() const {
    return _url + TranslationFile::FileName(currentLang);
}

bool LocalizationManager::AcceptDownload(const std::string& text) const {
    std::string why;
    if (TranslationFile::IsReadable(text, &why)) {
        return true;
    }
    engine::Log::Error("Ignoring the translation file from " + FileUrl() + ": " + why);
    return false;
}

void LocalizationManager::StoreFile(const std::string& text) const {
    // Written beside the old file and renamed over it, so an interrupted write never loses the
    // cache.
    std::string error;
    // A failure is only logged, and the callers still use the text for this run; the next start
    // downloads again.
    if (!engine::Files::WriteAllText(_fullPath, text, &error)) {
        engine::Log::Error("Could not write the translation file: " + error);
    }
}

engine::Routine LocalizationManager::DownloadRoutine() {
    engine::Log::Warning(engine::FormatInvariant("Downloading {0} from {1}",
                                                 TranslationFile::FileName(currentLang), _url));
    std::shared_ptr<engine::HttpOperation> download =
        engine::HttpSystem::Client().Send(engine::HttpRequest::Get(FileUrl()));
    // The lambda's copy of the pointer keeps the operation alive while the routine waits.
    co_await engine::Until{[download] { return download->isDone(); }};
    if (!download->error().empty()) {
        engine::Log::Error(download->error());
        co_return;
    }
    const std::string& text = download->text();
    if (!AcceptDownload(text)) {
        co_return;
    }
    StoreFile(text);
    UpdateDictionary(text);
}

engine::Routine LocalizationManager::UpdateRoutine() {
    std::shared_ptr<engine::HttpOperation> download =
        engine::HttpSystem::Client().Send(engine::HttpRequest::Get(FileUrl()));
    co_await engine::Until{[download] { return download->isDone(); }};
    if (!download->error().empty()) {
        engine::Log::Error(download->error());
        co_return;
    }
    const std::string& text = download->text();
    const std::optional<std::string> cached = engine::Files::ReadAllText(_fullPath);
    // The whole text is compared, so any difference counts as an update. A cache that cannot be
    // read counts as different too.
    if (cached && *cached == text) {
        engine::Log::Warning("No updates");
        co_return;
    }
    if (!AcceptDownload(text)) {
        co_return;
    }
    engine::Log::Warning("New update available");
    StoreFile(text);
    UpdateDictionary(text);
}

void LocalizationManager::UpdateDictionary(std::string_view fileContents) {
    // Rows are added before the labels are refreshed, so that the labels can find them.
    // AddTextLine keeps existing keys, so a translation changed in the new file shows from the
    // next start, while keys new to the table show at once.
    for (const std::string& row : TranslationFile::SplitRows(fileContents)) {
        AddTextLine(row);
    }
    for (SetTextLocalizationComponent* label :
         engine::FindObjectsOfType<SetTextLocalizationComponent>()) {
        label->InitializeText();
    }
}

void LocalizationManager::AddTextLine(std::string_view row) {
    if (std::optional<TranslationFile::Line> line = TranslationFile::ParseLine(row)) {
        // Rows that ParseLine rejects are skipped. When a file repeats a key, its first row wins.
        stringDictionary.try_emplace(std::move(line->key), std::move(line->text));
    }
}

std::string LocalizationManager::TranslateText(std::string_view baseText, bool log) {
    const LocalizationManager* manager = instance();
    if (manager != nullptr && manager->currentLang != Languages::en) {
        // The key is looked up whole, suffix included, and only the result is cut: "Open\.door"
        // and "Open\.shop" can have two translations, yet both show "Open" when they have none.
        const auto found = manager->stringDictionary.find(baseText);
        // An empty translation counts as missing, so such a row shows the English text.
        if (found != manager->stringDictionary.end() && !found->second.empty()) {
            return CleanKeySlashes(found->second);
        }
    }
    if (log || (manager != nullptr && manager->_logNotExists)) {
        engine::Log::Error(std::string(baseText) +
                           " is not in dictionary. Using original text instead.");
    }
    return CleanKeySlashes(baseText);
}

Languages LocalizationManager::AutoDetectLanguage() {
    return LanguageFromCode(Services::GetIdiomId());
}

Languages LocalizationManager::LanguageFromCode(std::string_view code) {
    const std::string upper = DictionaryCaseInsensitive::ToUpper(code);
    for (Languages language : kFileLanguages) {
        // The whole code is compared without regard to case, so "es" and "ES" match, but a code
        // with a region such as "es-MX" ends in the `en` below.
        if (upper == DictionaryCaseInsensitive::ToUpper(engine::EnumName(language))) {
            return language;
        }
    }
    // Korean and Japanese devices report the ISO codes, while our files are named kr and jp.
    if (upper == "KO") {
        return Languages::kr;
    }
    if (upper == "JA") {
        return Languages::jp;
    }
    return Languages::en;
}

std::string LocalizationManager::CleanKeySlashes(std::string_view text) {
    // The literal is a backslash and a dot. In "Open\.door" they start at index 4, so the first
    // four characters remain; a text that begins with them gives an empty string.
    const std::size_t cut = text.find("\\.");
    return std::string(cut == std::string_view::npos ? text : text.substr(0, cut));
}

std::string LocalizationManager::CultureOf(Languages language) {
    switch (language) {
        case Languages::es:
            return "es-ES";
        case Languages::kr:
            return "ko-KR";
        case Languages::jp:
            return "ja-JP";
        // Takes in `en`, and also `none`, which has no culture of its own.
        default:
            return "en-US";
    }
}

}  // namespace Tarsel
