#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The conventions of one language and region for writing and reading numbers and dates. Copies
// are cheap (the data is shared and never changes).
class Culture {
public:
    struct NumberData {
        std::string decimalSeparator = ".";
        std::string groupSeparator = ",";
        // Sizes of the digit groups from the decimal point leftwards; the last size repeats, and a
        // last size of 0 leaves the remaining digits ungrouped.
        std::vector<int> groupSizes{3};
        std::string negativeSign = "-";
        std::string positiveSign = "+";
        std::string percentSymbol = "%";
        std::string perMilleSymbol = "\u2030";
        std::string nanSymbol = "NaN";
        std::string positiveInfinitySymbol = "Infinity";
        std::string negativeInfinitySymbol = "-Infinity";
        // Default precision of "N" and "F", and of "P".
        int numberDecimalDigits = 2;
        int percentDecimalDigits = 2;
        // 0 "n %", 1 "n%", 2 "%n", 3 "% n".
        int percentPositivePattern = 0;
        // 0 "-n %", 1 "-n%", 2 "-%n", 3 "%-n", 4 "%n-", 5 "n-%", 6 "n%-", 7 "-% n", 8 "n %-",
        // 9 "% n-", 10 "% -n", 11 "n- %".
        int percentNegativePattern = 0;

        bool operator==(const NumberData&) const = default;
    };

    struct DateData {
        std::string dateSeparator = "/";
        std::string timeSeparator = ":";
        std::string shortDatePattern = "MM/dd/yyyy";
        std::string shortTimePattern = "HH:mm";
        std::string longTimePattern = "HH:mm:ss";
        std::string amDesignator = "AM";
        std::string pmDesignator = "PM";
        // January first; Sunday first. Empty: the invariant names are used.
        std::vector<std::string> monthNames;
        std::vector<std::string> abbreviatedMonthNames;
        std::vector<std::string> dayNames;
        std::vector<std::string> abbreviatedDayNames;

        bool operator==(const DateData&) const = default;
    };

    // The invariant culture.
    Culture();
    Culture(std::string name, NumberData number, DateData date);

    static const Culture& Invariant();
    // A known culture by name ("es-ES", "en", case-insensitive, '_' accepted for '-', a POSIX
    // suffix such as ".UTF-8" ignored). Unknown names give the invariant culture; use TryFromName
    // to tell.
    static Culture FromName(std::string_view name);
    static std::optional<Culture> TryFromName(std::string_view name);
    // The names FromName knows, specific cultures first.
    static std::vector<std::string> KnownNames();
    // The culture of the machine's locale settings (LC_ALL, LC_NUMERIC, LANG); invariant when
    // they name none we know.
    static Culture FromEnvironment();

    // The culture that formatting and parsing use when none is given. Invariant until set.
    // The current world's device culture (invariant until set; also when no world is current).
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // False (and the invariant culture is made current) when the name is unknown.
    static bool SetCurrent(std::string_view name);

    const std::string& name() const { return data_->name; }
    bool IsInvariant() const { return data_->name.empty(); }
    const NumberData& number() const { return data_->number; }
    const DateData& date() const { return data_->date; }

    const std::string& decimalSeparator() const { return data_->number.decimalSeparator; }
    const std::string& groupSeparator() const { return data_->number.groupSeparator; }
    const std::vector<int>& groupSizes() const { return data_->number.groupSizes; }
    const std::string& negativeSign() const { return data_->number.negativeSign; }
    int percentPositivePattern() const { return data_->number.percentPositivePattern; }
    int percentNegativePattern() const { return data_->number.percentNegativePattern; }

    // Same name and same data.
    bool operator==(const Culture& other) const;

private:
    struct Data {
        std::string name;
        NumberData number;
        DateData date;
    };
    explicit Culture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

}  // namespace engine
