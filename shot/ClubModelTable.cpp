#include "shot/ClubModelTable.h"

#include "shot/Club.h"

namespace Tarsel {

namespace {

using T = ClubType;

// Lofts are the clubs' own but for the driver, whose loft is the one it is delivered with (tour
// players add loft at impact). Heads get heavier and springier faces give way to grooves along
// the set, so the restitution falls; the launch and spin coefficients then match the tour launch.
// The clubs between calibrated ones take their neighbours' values.
constexpr std::array<ClubModelTable::Model, kClubIdCount> kModels{{
    {ClubId::Drive, T::Wood, 14.0f, 1.143f, 200.0f, 0.844f, 0.871f, 0.884f, 52.0f, false},
    {ClubId::Wood3, T::Wood, 15.0f, 1.092f, 210.0f, 0.830f, 0.807f, 1.148f, 49.3f, false},
    {ClubId::Wood5, T::Wood, 18.0f, 1.067f, 215.0f, 0.835f, 0.706f, 1.091f, 47.4f, false},
    {ClubId::Iron3, T::Iron, 21.0f, 0.991f, 240.0f, 0.785f, 0.643f, 0.984f, 45.2f, false},
    {ClubId::Iron4, T::Iron, 24.0f, 0.978f, 245.0f, 0.771f, 0.614f, 0.920f, 44.2f, false},
    {ClubId::Iron5, T::Iron, 27.0f, 0.965f, 250.0f, 0.757f, 0.585f, 0.855f, 43.3f, false},
    {ClubId::Iron6, T::Iron, 30.0f, 0.953f, 257.0f, 0.733f, 0.595f, 0.880f, 42.4f, false},
    {ClubId::Iron7, T::Iron, 34.0f, 0.940f, 265.0f, 0.710f, 0.606f, 0.904f, 41.4f, false},
    {ClubId::Iron8, T::Iron, 38.0f, 0.927f, 272.0f, 0.711f, 0.602f, 0.925f, 40.3f, false},
    {ClubId::Iron9, T::Iron, 42.0f, 0.914f, 280.0f, 0.713f, 0.598f, 0.946f, 39.1f, false},
    {ClubId::PitchWedge, T::Pitch, 46.0f, 0.902f, 290.0f, 0.682f, 0.635f, 0.963f, 38.2f, false},
    {ClubId::SandWedge, T::Pitch, 56.0f, 0.889f, 300.0f, 0.650f, 0.650f, 0.970f, 36.5f, false},
    {ClubId::LobWedge, T::Pitch, 60.0f, 0.889f, 305.0f, 0.630f, 0.660f, 0.970f, 35.0f, false},
    {ClubId::Putt, T::Putt, 3.0f, 0.864f, 350.0f, 0.780f, 0.655f, 1.000f, 10.0f, true},
}};

}  // namespace

const std::array<ClubModelTable::Model, kClubIdCount>& ClubModelTable::Models() {
    return kModels;
}

const ClubModelTable::Model& ClubModelTable::Of(ClubId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= kClubIdCount) {
        return kModels[0];
    }
    return kModels[index];
}

void ClubModelTable::ApplyTo(Club& club, ClubId id) {
    const Model& m = Of(id);
    club.clubId = m.id;
    club.clubType = m.type;
    club.angle = m.angle;
    club.length = m.length;
    club.headMass = m.headMass;
    club.COR = m.COR;
    club.launchAngleVCoef = m.launchAngleVCoef;
    club.spinFactorV1 = m.spinFactorV1;
    club.maxClubHeadSpeed = m.maxClubHeadSpeed;
    club.puttMode = m.puttMode;
}

}  // namespace Tarsel
