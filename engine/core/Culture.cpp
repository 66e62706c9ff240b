/*
 * Finds the number separators and date patterns of a culture from a locale name given by the
 * caller or the environment. The name is normalised, matched against kEntries without regard to
 * case, and turned into a Culture by Specific; a neutral name such as "de" borrows the data of its
 * specific culture. TryFromName reports an unknown name as an empty optional, while FromName and
 * SetCurrent fall back to the invariant culture. The data sits in a shared const block, so copies
 * of a Culture are cheap.
 */
#include "engine/core/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// One accepted name. A dataOf that is not null has to be a name Specific knows, since TryFromName
// uses the result without testing it.
struct Entry {
    const char* name;
    // The specific culture whose data a neutral name shares; null for a specific culture.
    const char* dataOf;
};

std::vector<std::string> EnglishMonths() {
    return {"January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
}

std::vector<std::string> EnglishAbbreviatedMonths() {
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

// Sunday is index 0, and the abbreviated list below keeps the same order.
std::vector<std::string> EnglishDays() {
    return {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::vector<std::string> EnglishAbbreviatedDays() {
    return {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}

Culture::DateData InvariantDate() {
    Culture::DateData date;
    date.monthNames = EnglishMonths();
    date.abbreviatedMonthNames = EnglishAbbreviatedMonths();
    date.dayNames = EnglishDays();
    date.abbreviatedDayNames = EnglishAbbreviatedDays();
    return date;
}

// One pattern number serves both positive and negative percentages; fields not set here keep the
// defaults of NumberData.
Culture::NumberData Numbers(const char* decimal, const char* group, int percentPattern) {
    Culture::NumberData number;
    number.decimalSeparator = decimal;
    number.groupSeparator = group;
    number.percentPositivePattern = percentPattern;
    number.percentNegativePattern = percentPattern;
    return number;
}

// Leaves the month and day names at the defaults of DateData; English() fills them in for the
// cultures that use the English ones.
Culture::DateData Dates(const char* dateSeparator, const char* shortDate, const char* shortTime,
                        const char* longTime, const char* am = "AM", const char* pm = "PM") {
    Culture::DateData date;
    date.dateSeparator = dateSeparator;
    date.shortDatePattern = shortDate;
    date.shortTimePattern = shortTime;
    date.longTimePattern = longTime;
    date.amDesignator = am;
    date.pmDesignator = pm;
    return date;
}

Culture::DateData English(Culture::DateData date) {
    date.monthNames = EnglishMonths();
    date.abbreviatedMonthNames = EnglishAbbreviatedMonths();
    date.dayNames = EnglishDays();
    date.abbreviatedDayNames = EnglishAbbreviatedDays();
    return date;
}

// Data of the specific cultures. The French and Russian group separator is the no-break space;
// parsing also takes a plain space there.
std::optional<Culture> Specific(std::string_view name) {
    constexpr const char* nbsp = "\u00A0";
    if (name == "en-US") {
        return Culture("en-US", Numbers(".", ",", 1),
                       English(Dates("/", "M/d/yyyy", "h:mm tt", "h:mm:ss tt")));
    }
    if (name == "en-GB") {
        return Culture("en-GB", Numbers(".", ",", 1),
                       English(Dates("/", "dd/MM/yyyy", "HH:mm", "HH:mm:ss")));
    }
    if (name == "es-ES") {
        return Culture("es-ES", Numbers(",", ".", 0),
                       Dates("/", "dd/MM/yyyy", "H:mm", "H:mm:ss", "a. m.", "p. m."));
    }
    if (name == "de-DE") {
        return Culture("de-DE", Numbers(",", ".", 0),
                       Dates(".", "dd.MM.yyyy", "HH:mm", "HH:mm:ss"));
    }
    if (name == "fr-FR") {
        return Culture("fr-FR", Numbers(",", nbsp, 0),
                       Dates("/", "dd/MM/yyyy", "HH:mm", "HH:mm:ss"));
    }
    if (name == "it-IT") {
        return Culture("it-IT", Numbers(",", ".", 1),
                       Dates("/", "dd/MM/yyyy", "HH:mm", "HH:mm:ss"));
    }
    if (name == "pt-BR") {
        return Culture("pt-BR", Numbers(",", ".", 1),
                       Dates("/", "dd/MM/yyyy", "HH:mm", "HH:mm:ss"));
    }
    if (name == "ru-RU") {
        return Culture("ru-RU", Numbers(",", nbsp, 0), Dates(".", "dd.MM.yyyy", "H:mm", "H:mm:ss"));
    }
    if (name == "ja-JP") {
        return Culture("ja-JP", Numbers(".", ",", 1),
                       Dates("/", "yyyy/MM/dd", "H:mm", "H:mm:ss", "午前", "午後"));
    }
    // The tt designator comes before the hour here, so five past three in the afternoon reads "오후
    // 3:05".
    if (name == "ko-KR") {
        return Culture("ko-KR", Numbers(".", ",", 1),
                       Dates("-", "yyyy-MM-dd", "tt h:mm", "tt h:mm:ss", "오전", "오후"));
    }
    if (name == "zh-CN") {
        return Culture("zh-CN", Numbers(".", ",", 1),
                       Dates("/", "yyyy/M/d", "H:mm", "H:mm:ss", "上午", "下午"));
    }
    return std::nullopt;
}

// Names match whole, with no fallback from an unlisted region: "de-AT" is not found even though
// "de" is. A new specific culture needs both a row here and a branch in Specific. KnownNames
// returns the rows in this order.
constexpr Entry kEntries[] = {
    {"en-US", nullptr}, {"en-GB", nullptr}, {"es-ES", nullptr}, {"de-DE", nullptr},
    {"fr-FR", nullptr}, {"it-IT", nullptr}, {"pt-BR", nullptr}, {"ru-RU", nullptr},
    {"ja-JP", nullptr}, {"ko-KR", nullptr}, {"zh-CN", nullptr}, {"en", "en-US"},
    {"es", "es-ES"},    {"de", "de-DE"},    {"fr", "fr-FR"},    {"it", "it-IT"},
    {"pt", "pt-BR"},    {"ru", "ru-RU"},    {"ja", "ja-JP"},    {"ko", "ko-KR"},
    {"zh", "zh-CN"},
};

// The size test has to come first, as std::equal reads b for the whole length of a. The casts keep
// bytes above 127 from reaching tolower as negative values, which would be undefined behaviour.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "es_ES.UTF-8@euro" -> "es-ES".
std::string Normalise(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) {
        name.remove_prefix(1);
    }
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
        name.remove_suffix(1);
    }
    name = name.substr(0, name.find_first_of(".@"));
    std::string out(name);
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

}  // namespace

// Shares the invariant culture's data block instead of building another.
Culture::Culture() : data_(Invariant().data_) {}

Culture::Culture(std::string name, NumberData number, DateData date)
    : data_(
          std::make_shared<const Data>(Data{std::move(name), std::move(number), std::move(date)})) {
}

const Culture& Culture::Invariant() {
    // Built from a data block because the default constructor calls Invariant() and would re-enter
    // this initialisation.
    static const Culture invariant(
        std::make_shared<const Data>(Data{std::string(), NumberData(), InvariantDate()}));
    return invariant;
}

// " EN_us.UTF-8" becomes "EN-us", matches the "en-US" row and comes back with the table's
// spelling, "en-US". An empty name, or one that is only a suffix such as ".UTF-8", gives the
// invariant culture.
std::optional<Culture> Culture::TryFromName(std::string_view name) {
    const std::string wanted = Normalise(name);
    if (wanted.empty()) {
        return Invariant();
    }
    for (const Entry& entry : kEntries) {
        if (!SameName(wanted, entry.name)) {
            continue;
        }
        if (entry.dataOf == nullptr) {
            return Specific(entry.name);
        }
        // "de" gets the numbers and dates of "de-DE" but keeps its own name, so the two cultures
        // compare unequal.
        std::optional<Culture> specific = Specific(entry.dataOf);
        return Culture(entry.name, specific->number(), specific->date());
    }
    return std::nullopt;
}

Culture Culture::FromName(std::string_view name) {
    return TryFromName(name).value_or(Invariant());
}

std::vector<std::string> Culture::KnownNames() {
    std::vector<std::string> names;
    for (const Entry& entry : kEntries) {
        names.emplace_back(entry.name);
    }
    return names;
}

// A variable set to an empty string counts as unset, but an unknown value ends the search:
// LC_ALL="xx_YY" with LANG="de_DE" gives the invariant culture, not the German one.
Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // The first variable set decides, as it does for the C library.
        return FromName(value);
    }
    return Invariant();
}

bool Culture::SetCurrent(std::string_view name) {
    std::optional<Culture> culture = TryFromName(name);
    // An unknown name still changes the current culture, to the invariant one; the false result is
    // how the caller can tell.
    SetCurrent(culture.value_or(Invariant()));
    return culture.has_value();
}

bool Culture::operator==(const Culture& other) const {
    // Copies share a block and match at once. Two lookups of "de-DE" each build their own block,
    // so the contents have to be compared as well.
    return data_ == other.data_ ||
           (data_->name == other.data_->name && data_->number == other.data_->number &&
            data_->date == other.data_->date);
}

}  // namespace engine
