/*
 * Turns a ball's speed and spin into drag and lift coefficients by blending two curves that a
 * derived class supplies, one for each neighbouring spin rate. Both getters hand their ten curves
 * to the same interpolation, in the order of the spin table, so table and curve lists must stay
 * aligned. The blend works on the size of the spin; lift gets its sign back afterwards.
 */
#include "shot/BallCoefsBase.h"

#include <algorithm>
#include <cmath>

namespace Tarsel {

namespace {

constexpr double kRadPerSecToRpm = 9.549296;

// Lower bounds of the curves' spin rates (rpm), the last being where the high-spin curve holds.
constexpr std::array<double, 10> kRpm{0, 1000, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 12000};

}  // namespace

BallCoefsBase::BallCoefsBase()
    : liftBias(std::make_shared<Bias>()), dragBias(std::make_shared<Bias>()) {
    liftBias->fill(1.0);
    dragBias->fill(1.0);
}

// At 300 rad/s the rate is about 2865 rpm, so the 2500 and 3000 curves are mixed with a fraction
// of about 0.73.
double BallCoefsBase::Interpolate(double speed, double spin,
                                  const std::array<Curve, 10>& curves) const {
    const double rpm = std::fabs(spin) * kRadPerSecToRpm;
    // 5000 to 6000 rpm includes its upper end, so that exactly 6000 rpm is the 6000 curve.
    int lower = 0;
    if (rpm > kRpm[8]) {
        lower = 8;
    } else if (rpm >= kRpm[7]) {
        lower = 7;
    } else {
        while (lower < 7 && rpm >= kRpm[lower + 1]) {
            ++lower;
        }
    }
    // Capping at 12000 rpm keeps the fraction at 1 or less: 9000 rpm gives 0.5, and 15000 rpm
    // gives the pure high-spin curve instead of extrapolating.
    const double top = lower == 8 ? std::min(rpm, kRpm[9]) : rpm;
    const double fraction = (top - kRpm[lower]) / (kRpm[lower + 1] - kRpm[lower]);
    // The member pointers name virtual functions, so these calls reach the derived class's curves.
    const double a = (this->*curves[lower])(speed);
    const double b = (this->*curves[lower + 1])(speed);
    return a + (b - a) * fraction;
}

double BallCoefsBase::GetDragCoef(double speed, double spin) const {
    static constexpr std::array<Curve, 10> curves{&BallCoefsBase::Cd0,    &BallCoefsBase::Cd1000,
                                                  &BallCoefsBase::Cd2000, &BallCoefsBase::Cd2500,
                                                  &BallCoefsBase::Cd3000, &BallCoefsBase::Cd3500,
                                                  &BallCoefsBase::Cd4000, &BallCoefsBase::Cd5000,
                                                  &BallCoefsBase::Cd6000, &BallCoefsBase::CdHigh};
    return Interpolate(speed, spin, curves);
}

double BallCoefsBase::GetLiftCoef(double speed, double spin, double) const {
    static constexpr std::array<Curve, 10> curves{&BallCoefsBase::Cl0,    &BallCoefsBase::Cl1000,
                                                  &BallCoefsBase::Cl2000, &BallCoefsBase::Cl2500,
                                                  &BallCoefsBase::Cl3000, &BallCoefsBase::Cl3500,
                                                  &BallCoefsBase::Cl4000, &BallCoefsBase::Cl5000,
                                                  &BallCoefsBase::Cl6000, &BallCoefsBase::ClHigh};
    const double sign = spin >= 0.0 ? 1.0 : -1.0;
    return Interpolate(speed, spin, curves) * sign;
}

}  // namespace Tarsel
