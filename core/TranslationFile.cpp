#include "core/TranslationFile.h"

#include <cstddef>

#include "engine/core/Files.h"

namespace Tarsel {

namespace {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string TranslationFile::FileName(Languages language) {
    return engine::EnumName(language) + ".txt";
}

std::optional<TranslationFile::Line> TranslationFile::ParseLine(std::string_view row) {
    const std::size_t first = row.find(';');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = row.find(';', first + 1);
    if (second == std::string_view::npos || row.find(';', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = row.substr(first + 1, second - first - 1);
    if (key.empty()) {
        // No English text is empty; taken as a key, it would put its text on every blank label.
        return std::nullopt;
    }
    return Line{std::string(key), std::string(row.substr(second + 1))};
}

std::vector<std::string> TranslationFile::SplitRows(std::string_view contents) {
    return engine::Files::SplitLines(contents);
}

bool TranslationFile::IsReadable(std::string_view contents, std::string* why) {
    if (!IsValidUtf8(contents)) {
        if (why != nullptr) {
            *why = "not UTF-8 text";
        }
        return false;
    }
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
