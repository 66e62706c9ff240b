#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Languages.h"

namespace Tarsel {

// The translation file of one language: UTF-8 text without a byte order mark, one line per
// text, "id;English key;translated text". The id is not used. Neither key nor text can hold a
// ";", so a line with fewer or more than three fields is no translation and is skipped.
class TranslationFile {
public:
    struct Line {
        std::string key;
        std::string text;
    };

    // "es.txt": the file's name in the cache folder and under the translation root.
    static std::string FileName(Languages language);

    // One line; none unless it has exactly three fields and a key.
    static std::optional<Line> ParseLine(std::string_view row);
    // The lines of a whole file. LF, CR LF and CR all end a line, so no text keeps a stray CR
    // whichever way the file was saved.
    static std::vector<std::string> SplitRows(std::string_view contents);

    // Whether `contents` can stand as a translation file: valid UTF-8 with at least one
    // translation line. A reply that is not (an error page, a cut-off or empty body) must not
    // replace a good file.
    static bool IsReadable(std::string_view contents, std::string* why = nullptr);
};

}  // namespace Tarsel
