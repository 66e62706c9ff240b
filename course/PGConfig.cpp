/*
 * Stores each putting-green option as an index into a fixed list and turns it into a value or a
 * text on demand. Indexes are clamped on writing and again on reading, so a lookup stays inside
 * its list. A saved set of choices is an array of indexes, and loading it goes through the same
 * clamping setters.
 */
#include "course/PGConfig.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace Tarsel {

namespace {

template <class List>
int ClampIndex(int index, const List& list) {
    // std::clamp needs a low bound no greater than the high one, so the list must not be empty;
    // index 9 in a four-entry list becomes 3.
    return std::clamp(index, 0, static_cast<int>(list.size()) - 1);
}

template <class List>
auto At(const List& list, int index) {
    return list[static_cast<std::size_t>(ClampIndex(index, list))];
}

}  // namespace

void PGConfig::SetNumHolesIndex(int index) {
    _numHolesIndex = ClampIndex(index, validNumHoles);
}
void PGConfig::SetGreenSpeedIndex(int index) {
    _greenSpeedIndex = ClampIndex(index, validGreenSpeeds);
}
void PGConfig::SetDistanceIndex(int index) {
    _distanceIndex = ClampIndex(index, validDistances);
}
void PGConfig::SetOrographyIndex(int index) {
    _orographyIndex = ClampIndex(index, validOrographys);
}
void PGConfig::SetScoringIndex(int index) {
    _scoringIndex = ClampIndex(index, validScorings);
}

std::int32_t PGConfig::NumHoles() const {
    return At(validNumHoles, _numHolesIndex);
}
float PGConfig::GreenSpeed() const {
    return At(validGreenSpeeds, _greenSpeedIndex);
}
float PGConfig::Distance() const {
    return At(validDistances, _distanceIndex);
}
std::string PGConfig::Orography() const {
    return At(validOrographys, _orographyIndex);
}
std::string PGConfig::Scoring() const {
    return At(validScorings, _scoringIndex);
}

std::string PGConfig::NumHolesString() const {
    return std::to_string(NumHoles());
}
std::string PGConfig::GreenSpeedString() const {
    return engine::Format("{0} ft", GreenSpeed());
}
std::string PGConfig::DistanceString() const {
    return engine::Format("{0:0.0}m", Distance());
}

std::vector<std::int32_t> PGConfig::SerializeAsArray() const {
    return {_orographyIndex, _greenSpeedIndex, _numHolesIndex, _scoringIndex};
}

bool PGConfig::DeserializeArray(const std::vector<std::int32_t>& values) {
    if (values.size() != 4) {
        return false;
    }
    // Entries out of range are clamped, not refused: a first value of 7 selects index 2, "Hard".
    SetOrographyIndex(values[0]);
    SetGreenSpeedIndex(values[1]);
    SetNumHolesIndex(values[2]);
    SetScoringIndex(values[3]);
    return true;
}

}  // namespace Tarsel
