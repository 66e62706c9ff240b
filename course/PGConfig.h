#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarsel {

// The putting green's option lists and the index chosen in each.
class PGConfig {
public:
    static constexpr std::array<std::int32_t, 4> validNumHoles{4, 9, 12, 18};
    static constexpr std::array<float, 4> validGreenSpeeds{10.0f, 11.0f, 12.0f, 13.0f};
    static constexpr std::array<float, 4> validDistances{0.0f, 0.9144f, 1.8288f, 3.6576f};
    static constexpr std::array<const char*, 3> validOrographys{"Easy", "Medium", "Hard"};
    static constexpr std::array<const char*, 2> validScorings{"Match", "Medal"};

    // Writing clamps the index into its list.
    int NumHolesIndex() const { return _numHolesIndex; }
    void SetNumHolesIndex(int index);
    int GreenSpeedIndex() const { return _greenSpeedIndex; }
    void SetGreenSpeedIndex(int index);
    int DistanceIndex() const { return _distanceIndex; }
    void SetDistanceIndex(int index);
    int OrographyIndex() const { return _orographyIndex; }
    void SetOrographyIndex(int index);
    int ScoringIndex() const { return _scoringIndex; }
    void SetScoringIndex(int index);

    std::int32_t NumHoles() const;
    float GreenSpeed() const;
    float Distance() const;
    std::string Orography() const;
    std::string Scoring() const;
    std::string NumHolesString() const;
    std::string GreenSpeedString() const;  // "{0} ft"
    std::string DistanceString() const;    // "{0:0.0}m"

    // Orography, green speed, holes and scoring index, in that order (the distance stays out).
    std::vector<std::int32_t> SerializeAsArray() const;
    // Reads the same order; anything but four values changes nothing.
    bool DeserializeArray(const std::vector<std::int32_t>& values);

private:
    int _numHolesIndex = 0;
    int _greenSpeedIndex = 1;
    int _distanceIndex = 0;
    int _orographyIndex = 0;
    int _scoringIndex = 1;
};

}  // namespace Tarsel
