/*
 * Supplies the twenty curves that the base class picks by spin rate and blends. Each fitted curve
 * chooses a piece by speed, evaluates it and multiplies the result by the bias of its own column.
 * The two high-spin curves are scaled from the 6000 rpm ones and so carry the bias of column 8.
 * Polynomials are nested with the highest power innermost, so a coefficient's place decides its
 * power.
 */
#include "shot/BallCoefsHexagonal.h"

#include <algorithm>

namespace Tarsel {

namespace {

constexpr double kLowSpeed = 13.0;

// Below 13 m/s the lift runs linearly from its value at rest to where the polynomial starts; the
// fraction is kept in single precision like the rest of the low-speed fit.
double LowSpeedLift(float atRest, float atLowSpeed, double v) {
    const float t = std::clamp(static_cast<float>(v / kLowSpeed), 0.0f, 1.0f);
    return atRest + (atLowSpeed - atRest) * t;
}

}  // namespace

// Without spin the drag needs two straight pieces between the quadratic and the constant. At 20
// m/s the quadratic gives 0.32 - 1.098 + 1.1222 = 0.3442.
double BallCoefsHexagonal::Cd0(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.542078;
    } else if (v < 30.645) {
        c = 0.0008 * v * v - 0.0549 * v + 1.1222;
    } else if (v < 46.5625) {
        c = 0.0007 * v + 0.190312;
    } else if (v < 80.0) {
        c = 0.0006 * v + 0.1955;
    } else {
        c = 0.2437;
    }
    return c * DragBias(0);
}

// The low-speed constant is the polynomial's value at 13 m/s, so changing a coefficient means
// recomputing it to keep the curve from jumping there.
double BallCoefsHexagonal::Cd1000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.4189287;
    } else if (v <= 55.2) {
        c = (((4.575261e-7 * v - 7.707763e-5) * v + 0.004690103) * v - 0.1211182) * v + 1.35711;
    } else {
        c = 0.246;
    }
    return c * DragBias(1);
}

// The upper limit differs between the drag curves. This one flattens already at 46.9 m/s, where
// the quadratic has come down to about 0.250, close to the constant 0.249.
double BallCoefsHexagonal::Cd2000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.3672088;
    } else if (v <= 46.9) {
        c = (0.0001352158 * v - 0.01154484) * v + 0.4944403;
    } else {
        c = 0.249;
    }
    return c * DragBias(2);
}

double BallCoefsHexagonal::Cd2500(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.4138947;
    } else if (v <= 55.2) {
        c = ((-1.462385e-6 * v + 0.0002636907) * v - 0.01606543) * v + 0.5813944;
    } else {
        c = 0.252;
    }
    return c * DragBias(3);
}

double BallCoefsHexagonal::Cd3000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.4346507;
    } else if (v <= 71.9) {
        c = ((-8.431798e-7 * v + 0.0001852768) * v - 0.01348585) * v + 0.5805074;
    } else {
        c = 0.255;
    }
    return c * DragBias(4);
}

double BallCoefsHexagonal::Cd3500(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.4106183;
    } else if (v <= 71.9) {
        c = (4.918109e-5 * v - 0.00673251) * v + 0.4898293;
    } else {
        c = 0.261;
    }
    return c * DragBias(5);
}

double BallCoefsHexagonal::Cd4000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.4492918;
    } else if (v <= 80.2) {
        c = ((-1.345556e-7 * v + 7.45495e-5) * v - 0.008655675) * v + 0.5495123;
    } else {
        c = 0.264;
    }
    return c * DragBias(6);
}

// The constant above 80 m/s is the cubic's value at 80, about 0.27363, so both ends of the
// polynomial join without a step.
double BallCoefsHexagonal::Cd5000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.503785;
    } else if (v <= 80.0) {
        c = ((-4.897812e-7 * v + 0.0001331196) * v - 0.01208848) * v + 0.6395141;
    } else {
        c = 0.2736332;
    }
    return c * DragBias(7);
}

double BallCoefsHexagonal::Cd6000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = 0.5148285;
    } else if (v <= 80.0) {
        c = (5.620186e-5 * v - 0.008720549) * v + 0.6186975;
    } else {
        c = 0.2807455;
    }
    return c * DragBias(8);
}

// The factor falls linearly from 1.05 at 13 m/s to about 1.03 at 80 m/s. It is not clamped, so it
// goes on changing outside that range even where the 6000 rpm curve is constant. The bias is
// already in that curve and must not be applied again.
double BallCoefsHexagonal::CdHigh(double v) const {
    return (1.05 - 0.00029850719 * (v - kLowSpeed)) * Cd6000(v);
}

// This zero is the lower end of the blend up to 1000 rpm, so a ball at 500 rpm gets half the lift
// of the 1000 rpm curve.
double BallCoefsHexagonal::Cl0(double) const {
    return 0.0;
}

double BallCoefsHexagonal::Cl1000(double v) const {
    double c;
    if (v < kLowSpeed) {
        // The lift changes sign on this stretch: it runs from 0.1 at rest to about -0.066 at 13
        // m/s and crosses zero near 7.9 m/s. The polynomial takes over at the same negative value.
        c = LowSpeedLift(0.1f, -0.06563251f, v);
    } else if (v <= 80.0) {
        c = (((((1.558932e-10 * v - 4.6076e-8) * v + 5.231163e-6) * v - 0.0002817384) * v +
              0.007016045) *
                 v -
             0.05881319) *
                v -
            0.0008454014;
    } else {
        c = 0.0997933;
    }
    return c * LiftBias(1);
}

double BallCoefsHexagonal::Cl2000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.2f, 0.114477f, v);
    } else if (v <= 80.0) {
        c = ((((-1.807025e-9 * v + 4.039027e-7) * v - 2.975382e-5) * v + 0.0006913749) * v +
             0.004166903) *
                v -
            0.002030899;
    } else {
        c = 0.1447599;
    }
    return c * LiftBias(2);
}

double BallCoefsHexagonal::Cl2500(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.25f, 0.2942725f, v);
    } else if (v <= 80.0) {
        c = (((-3.848803e-8 * v + 8.775057e-6) * v - 0.0006647399) * v + 0.01635487) * v +
            0.1758206;
    } else {
        c = 0.1462343;
    }
    return c * LiftBias(3);
}

// Only the value at rest is scaled by liftUnknown. The line still ends at 0.3670848, where the
// polynomial starts, so any scale keeps the join at 13 m/s. With a scale of 2, the lift at 6.5 m/s
// is midway between 0.6 and 0.367, about 0.484.
double BallCoefsHexagonal::Cl3000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.3f * liftUnknown, 0.3670848f, v);
    } else if (v <= 80.0) {
        c = (((-3.207284e-8 * v + 7.007358e-6) * v - 0.0004871126) * v + 0.0084481) * v + 0.3251024;
    } else {
        c = 0.1574935;
    }
    return c * LiftBias(4);
}

double BallCoefsHexagonal::Cl3500(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.35f * liftUnknown, 0.4040852f, v);
    } else if (v <= 80.0) {
        c = ((4.945329e-7 * v - 3.531477e-5) * v - 0.004100832) * v + 0.4622777;
    } else {
        c = 0.1613975;
    }
    return c * LiftBias(5);
}

double BallCoefsHexagonal::Cl4000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.4f * liftUnknown, 0.4127531f, v);
    } else if (v <= 80.0) {
        c = ((4.509789e-7 * v - 3.333252e-5) * v - 0.003920285) * v + 0.4683592;
    } else {
        c = 0.1723095;
    }
    return c * LiftBias(6);
}

double BallCoefsHexagonal::Cl5000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.5f * liftUnknown, 0.4299062f, v);
    } else if (v <= 80.0) {
        c = ((4.124872e-7 * v - 3.544515e-5) * v - 0.003360556) * v + 0.4786774;
    } else {
        c = 0.1941774;
    }
    return c * LiftBias(7);
}

// The value at rest follows the pattern of the other lift curves, the spin rate divided by 10000,
// here 0.6 for 6000 rpm before scaling.
double BallCoefsHexagonal::Cl6000(double v) const {
    double c;
    if (v < kLowSpeed) {
        c = LowSpeedLift(0.6f * liftUnknown, 0.4828249f, v);
    } else if (v <= 80.0) {
        c = ((-3.720799e-8 * v + 3.928051e-5) * v - 0.007300861) * v + 0.5711794;
    } else {
        c = 0.2194553;
    }
    return c * LiftBias(8);
}

// Above 80 m/s with a bias of 1 this gives 1.1 * 0.2194553, about 0.2414.
double BallCoefsHexagonal::ClHigh(double v) const {
    return 1.1 * Cl6000(v);
}

}  // namespace Tarsel
