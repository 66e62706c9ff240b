#pragma once

#include "shot/BallCoefsBase.h"

namespace Tarsel {

// The coefficients of the ball with hexagonal dimples, fitted to wind-tunnel data: a constant
// below 13 m/s, a polynomial up to a top speed, a constant above it.
class BallCoefsHexagonal : public BallCoefsBase {
public:
    // Scales the low-speed lift of the 3000 to 6000 rpm curves; the played ball's spin
    // component keeps it up to date.
    float liftUnknown = 1.0f;

    double Cd0(double v) const override;
    double Cd1000(double v) const override;
    double Cd2000(double v) const override;
    double Cd2500(double v) const override;
    double Cd3000(double v) const override;
    double Cd3500(double v) const override;
    double Cd4000(double v) const override;
    double Cd5000(double v) const override;
    double Cd6000(double v) const override;
    double CdHigh(double v) const override;
    double Cl0(double v) const override;
    double Cl1000(double v) const override;
    double Cl2000(double v) const override;
    double Cl2500(double v) const override;
    double Cl3000(double v) const override;
    double Cl3500(double v) const override;
    double Cl4000(double v) const override;
    double Cl5000(double v) const override;
    double Cl6000(double v) const override;
    double ClHigh(double v) const override;
};

}  // namespace Tarsel
