/*
 * Checks the drag and lift coefficients of BallCoefsHexagonal as functions of speed and spin.
 * GetDragCoef and GetLiftCoef take a signed spin in rad/s and blend curves that hold for one spin,
 * such as Cd2500 and Cd3000; the tests call those curves directly to form expected values. Tests
 * that write bias or scale fields do so on their own local object.
 */
#include <gtest/gtest.h>

#include "shot/BallCoefsHexagonal.h"
#include "shot/LaunchMath.h"

namespace {

using Tarsel::BallCoefsHexagonal;

double Rad(double rpm) {
    return rpm / Tarsel::LaunchMath::kRadPerSecToRpm;
}

// The spins are mostly midpoints, where linear interpolation is the plain average: 2750 lies
// halfway between 2500 and 3000. The average at 9000 places the High curve at 12000, and 15000
// shows that it is held beyond that.
TEST(BallCoefsTest, SpinsBetweenCurvesInterpolateTheirNeighbours) {
    const BallCoefsHexagonal c;
    for (double v : {8.0, 20.0, 45.0, 70.0, 90.0}) {
        EXPECT_NEAR(c.GetDragCoef(v, Rad(500)), (c.Cd0(v) + c.Cd1000(v)) / 2, 1e-6) << v;
        EXPECT_NEAR(c.GetLiftCoef(v, Rad(500), 0.02), (c.Cl0(v) + c.Cl1000(v)) / 2, 1e-6) << v;
        EXPECT_NEAR(c.GetDragCoef(v, Rad(2750)), (c.Cd2500(v) + c.Cd3000(v)) / 2, 1e-6) << v;
        EXPECT_NEAR(c.GetDragCoef(v, Rad(4500)), (c.Cd4000(v) + c.Cd5000(v)) / 2, 1e-6) << v;
        EXPECT_NEAR(c.GetDragCoef(v, Rad(6000)), c.Cd6000(v), 1e-5) << v;
        EXPECT_NEAR(c.GetDragCoef(v, Rad(9000)), (c.Cd6000(v) + c.CdHigh(v)) / 2, 1e-5) << v;
        EXPECT_NEAR(c.GetDragCoef(v, Rad(15000)), c.CdHigh(v), 1e-9) << v;
        EXPECT_NEAR(c.GetLiftCoef(v, Rad(15000), 0.02), c.ClHigh(v), 1e-9) << v;
    }
}

TEST(BallCoefsTest, TopspinLiftsDownwardsAndDragIgnoresTheSpinsSign) {
    const BallCoefsHexagonal c;
    for (double rpm : {0.0, 700.0, 2200.0, 3900.0, 5500.0, 8000.0, 13000.0}) {
        for (double v : {5.0, 25.0, 60.0, 85.0}) {
            EXPECT_DOUBLE_EQ(c.GetLiftCoef(v, -Rad(rpm), 0.02), -c.GetLiftCoef(v, Rad(rpm), 0.02))
                << rpm << " rpm at " << v;
            EXPECT_DOUBLE_EQ(c.GetDragCoef(v, -Rad(rpm)), c.GetDragCoef(v, Rad(rpm)));
        }
    }
    // Lift changes sign with the spin, so it has to be exactly 0 without spin.
    EXPECT_EQ(c.GetLiftCoef(40.0, 0.0, 0.02), 0.0);
}

TEST(BallCoefsTest, CoefficientGrid) {
    struct Case {
        double rpm, v, cd, cl;
    };
    const BallCoefsHexagonal c;
    // Lift is slightly negative at 1000 rpm and 10 m/s even though the spin is backspin, so lift
    // must not be assumed to share the spin's sign.
    for (const Case k : {Case{0, 10, 0.542, 0},
                         {0, 30, 0.195, 0},
                         {0, 80, 0.244, 0},
                         {1000, 10, 0.419, -0.027},
                         {1000, 40, 0.255, 0.153},
                         {2000, 30, 0.270, 0.225},
                         {3000, 40, 0.284, 0.250},
                         {4000, 50, 0.286, 0.245},
                         {6000, 60, 0.298, 0.267},
                         {6000, 20, 0.467, 0.441},
                         {12000, 10, 0.541, 0.561},
                         {12000, 70, 0.293, 0.264}}) {
        EXPECT_NEAR(c.GetDragCoef(k.v, Rad(k.rpm)), k.cd, 0.0015) << k.rpm << " rpm at " << k.v;
        EXPECT_NEAR(c.GetLiftCoef(k.v, Rad(k.rpm), 0.02), k.cl, 0.0015)
            << k.rpm << " rpm at " << k.v;
    }
}

TEST(BallCoefsTest, ColumnBiasesScaleTheirCurves) {
    BallCoefsHexagonal c;
    // Read before the biases change, as the reference for the scaled values. Index 4 is the column
    // of the 3000 rpm curves in both bias tables.
    const double cd = c.Cd3000(40.0);
    const double cl = c.Cl3000(40.0);
    (*c.dragBias)[4] = 1.5;
    (*c.liftBias)[4] = 0.5;
    EXPECT_DOUBLE_EQ(c.Cd3000(40.0), 1.5 * cd);
    EXPECT_DOUBLE_EQ(c.Cl3000(40.0), 0.5 * cl);
    // The neighbouring column must stay unscaled; a fresh object supplies its value.
    EXPECT_DOUBLE_EQ(c.Cd2500(40.0), BallCoefsHexagonal().Cd2500(40.0));
}

TEST(BallCoefsTest, TheLowSpeedLiftOfHighSpinsFollowsTheUnknownScale) {
    BallCoefsHexagonal c;
    EXPECT_NEAR(c.Cl3000(0.0), 0.3, 1e-6);
    c.liftUnknown = 0.5f;
    EXPECT_NEAR(c.Cl3000(0.0), 0.15, 1e-6);
    // The scale is still 0.5 for these two checks and for the one at 13 m/s.
    EXPECT_NEAR(c.Cl6000(0.0), 0.3, 1e-6);
    EXPECT_NEAR(c.Cl2500(0.0), 0.25, 1e-6);
    // At 13 m/s the polynomial takes over whatever the scale.
    EXPECT_NEAR(c.Cl3000(12.9999), 0.3670848, 1e-4);
}

}  // namespace
