/*
 * Expands composite format strings in one pass from left to right. FormatComposite copies literal
 * runs, folds doubled braces and hands each opening brace to ReadItem, whose Item says which
 * argument to write, how wide and where to resume. The argument appends itself to the output and
 * is padded there. Malformed input is kept as text and only sets a flag, so a call logs at most
 * one warning.
 */
#include "engine/core/Format.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine::format_detail {

namespace {

// Limits of an item's index and alignment; larger ones are malformed.
constexpr long kMaxItemNumber = 1000000;

// The format is a view into the format string, so an Item must not outlive that text.
struct Item {
    size_t end = 0;  // just past the closing brace
    long index = 0;
    long alignment = 0;
    std::string_view format;
};

void SkipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
}

// Needs at least one digit and leaves i just past the last one. The limit is tested after each
// digit, so 999999 is the largest result and value cannot overflow.
bool ReadNumber(std::string_view text, size_t& i, long& value) {
    size_t start = i;
    value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        if (value >= kMaxItemNumber) {
            return false;
        }
        ++i;
    }
    return i > start;
}

// Reads "{index[,alignment][:format]}" at `open`.
bool ReadItem(std::string_view text, size_t open, Item& item) {
    size_t i = open + 1;
    if (!ReadNumber(text, i, item.index)) {
        return false;
    }
    SkipSpaces(text, i);
    if (i < text.size() && text[i] == ',') {
        ++i;
        SkipSpaces(text, i);
        bool left = i < text.size() && text[i] == '-';
        if (left) {
            ++i;
        }
        if (!ReadNumber(text, i, item.alignment)) {
            return false;
        }
        if (left) {
            item.alignment = -item.alignment;
        }
        SkipSpaces(text, i);
    }
    if (i < text.size() && text[i] == ':') {
        // In "{0:0.00}" the search from 3 finds the brace at 7, so the format is "0.00" and end
        // becomes 8. Meeting an opening brace first makes the item malformed.
        size_t close = text.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || text[close] == '{') {
            return false;
        }
        item.format = text.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= text.size() || text[i] != '}') {
        return false;
    }
    item.end = i + 1;
    return true;
}

}  // namespace

std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    bool malformed = false;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                out += '}';
                malformed = true;
                ++i;
            }
            continue;
        }
        if (c != '{') {
            size_t next = format.find_first_of("{}", i);
            if (next == std::string_view::npos) {
                next = format.size();
            }
            out.append(format.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        Item item;
        if (!ReadItem(format, i, item)) {
            // Only the brace is consumed, so "{x}" comes out unchanged: the x as literal text,
            // then the closing brace as a lone one.
            out += '{';
            malformed = true;
            ++i;
            continue;
        }
        // The item parsed but has no argument, so it is copied whole.
        if (item.index >= static_cast<long>(args.size())) {
            out.append(format.substr(i, item.end - i));
            malformed = true;
            i = item.end;
            continue;
        }
        // Marks where this item's text begins, for measuring it and for padding on its left.
        size_t start = out.size();
        args[static_cast<size_t>(item.index)].AppendTo(out, item.format, culture);
        size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
        // Alignment counts characters, not bytes.
        size_t written = utf8::CharacterCount(std::string_view(out).substr(start));
        // For "ab", "{0,5}" puts three spaces before it and "{0,-5}" three after. Text at or over
        // the width is never cut.
        if (written < width) {
            if (item.alignment > 0) {
                out.insert(start, width - written, ' ');
            } else {
                out.append(width - written, ' ');
            }
        }
        i = item.end;
    }
    if (malformed) {
        Log::Warning("Format: malformed format string \"" + std::string(format) + "\" with " +
                     std::to_string(args.size()) + " argument(s)");
    }
    return out;
}

}  // namespace engine::format_detail
