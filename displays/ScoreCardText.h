#pragma once

#include <string>

namespace Tarsel {

class ScoreFullGC;

// The full score card as a plain text table, read from the card's own cells, so that a result
// can be read without a headset: for each player the pages of the round (front, then back when
// the round has one), each with the rows of the card and their totals.
class ScoreCardText {
public:
    // Empty when no course-play game is under way.
    static std::string Write(ScoreFullGC& card);
    // A cell as it reads: rich-text tags dropped.
    static std::string PlainText(const std::string& cell);
};

}  // namespace Tarsel
