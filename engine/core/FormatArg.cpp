/*
 * Turns one captured argument into text by switching on kind_ and reading the union member that
 * goes with it; numbers are handed to the format_detail overloads, while bool, char and text
 * ignore format and culture.
 */
#include "engine/core/FormatArg.h"

#include "engine/core/FormatNumber.h"

namespace engine {

void FormatArg::AppendTo(std::string& out, std::string_view format, const Culture& culture) const {
    switch (kind_) {
        case Kind::Signed:
            format_detail::AppendInteger(out, signed_, width_, format, culture);
            return;
        case Kind::Unsigned:
            format_detail::AppendInteger(out, unsigned_, width_, format, culture);
            return;
        case Kind::Float:
            format_detail::AppendFloating(out, float_, format, culture);
            return;
        case Kind::Double:
            format_detail::AppendFloating(out, double_, format, culture);
            return;
        case Kind::Bool:
            out += bool_ ? "True" : "False";
            return;
        case Kind::Char:
            out += char_;
            return;
        case Kind::Text:
            out += text_;
            return;
        case Kind::Custom:
            // Calls back through the stored pointer, so the captured object must still be alive
            // here.
            custom_.append(custom_.object, out, format, culture);
            return;
    }
}

}  // namespace engine
