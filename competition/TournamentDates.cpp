/*
 * Reads the texts of a tournament: dates into DateTime values, a state against the clock, and club
 * names into club types. Status, HasEnded and Display all go through Parse, so a text it refuses
 * counts as ended or shows as nothing.
 */
#include "competition/TournamentDates.h"

#include "engine/core/Log.h"

#include <charconv>

#include "competition/TournamentData.h"

namespace Tarsel {

namespace {

// Takes digits only, since from_chars alone would accept a minus sign: "-1" as a month stops here.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) {
        return false;
    }
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const char* begin = text.data() + at;
    return std::from_chars(begin, begin + digits, out).ec == std::errc();
}

}  // namespace

// The length is tested first, so the fixed indexes after it stay inside the text. Only the shape
// is checked here: "2024-13-01 00:00:00" passes and leaves TryCreate to judge month 13.
std::optional<engine::DateTime> TournamentDates::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) ||
        !ReadNumber(text, 8, 2, day) || !ReadNumber(text, 11, 2, hour) ||
        !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    return engine::DateTime::TryCreate(year, month, day, hour, minute, second);
}

std::string TournamentDates::Display(std::string_view text) {
    const std::optional<engine::DateTime> date = Parse(text);
    if (!date) {
        engine::Log::Warning("Unreadable tournament date: \"" + std::string(text) + "\"");
        return {};
    }
    return date->ToString("G");
}

TournamentTime TournamentDates::Status(const TournamentData& data, const engine::DateTime& now) {
    const auto start = Parse(data.startDate);
    const auto end = Parse(data.endDate);
    if (!start || !end) {
        return TournamentTime::Ended;
    }
    if (now < *start) {
        return TournamentTime::Pending;
    }
    return now <= *end ? TournamentTime::Running : TournamentTime::Ended;
}

TournamentTime TournamentDates::Status(const TournamentData& data) {
    return Status(data, engine::DateTime::Now());
}

// At the exact end this is already true, while Status still answers Running.
bool TournamentDates::HasEnded(const TournamentData& data) {
    const auto end = Parse(data.endDate);
    return !end || !(engine::DateTime::Now() < *end);
}

std::vector<ClubType> TournamentDates::Clubs(std::string_view club) {
    std::vector<ClubType> clubs;
    std::size_t begin = 0;
    // The last piece sets comma to the text's size, so begin becomes size + 1 and the loop ends.
    // "wood,chip,putt" gives Wood and Putt; a name with a space or capital matches nothing, and a
    // repeated name is added again.
    while (begin <= club.size()) {
        std::size_t comma = club.find(',', begin);
        if (comma == std::string_view::npos) {
            comma = club.size();
        }
        const std::string_view piece = club.substr(begin, comma - begin);
        if (piece == "wood") {
            clubs.push_back(ClubType::Wood);
        } else if (piece == "iron") {
            clubs.push_back(ClubType::Iron);
        } else if (piece == "pitch") {
            clubs.push_back(ClubType::Pitch);
        } else if (piece == "putt") {
            clubs.push_back(ClubType::Putt);
        }
        begin = comma + 1;
    }
    return clubs;
}

}  // namespace Tarsel
