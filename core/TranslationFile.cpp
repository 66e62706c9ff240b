/*
 * Names, splits and checks translation files made of three-field rows. IsReadable runs the same
 * row parser that yields the key and text, so a file passes only if at least one row can be used.
 */
#include "core/TranslationFile.h"

#include <cstddef>

#include "engine/core/Files.h"
#include "engine/core/Utf8.h"

namespace Tarsel {

namespace {}  // namespace

std::string TranslationFile::FileName(Languages language) {
    return engine::EnumName(language) + ".txt";
}

std::optional<TranslationFile::Line> TranslationFile::ParseLine(std::string_view row) {
    const std::size_t first = row.find(';');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = row.find(';', first + 1);
    // A third semicolon makes the row ambiguous, so it is refused rather than cut at a guess.
    if (second == std::string_view::npos || row.find(';', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = row.substr(first + 1, second - first - 1);
    if (key.empty()) {
        // No English text is empty; taken as a key, it would put its text on every blank label.
        return std::nullopt;
    }
    // "7;Wind;Viento" has its separators at 1 and 6, giving the key "Wind" and the text "Viento".
    // An empty text, as in "7;Wind;", is accepted.
    return Line{std::string(key), std::string(row.substr(second + 1))};
}

std::vector<std::string> TranslationFile::SplitRows(std::string_view contents) {
    return engine::Files::SplitLines(contents);
}

bool TranslationFile::IsReadable(std::string_view contents, std::string* why) {
    if (!engine::utf8::IsValid(contents)) {
        if (why != nullptr) {
            *why = "not UTF-8 text";
        }
        return false;
    }
    // The first usable row settles it; malformed rows before or after it do not matter.
    for (const std::string& row : SplitRows(contents)) {
        if (ParseLine(row)) {
            return true;
        }
    }
    if (why != nullptr) {
        *why = contents.empty() ? "empty" : "no translation line";
    }
    return false;
}

}  // namespace Tarsel
