#pragma once

#include <array>
#include <memory>

namespace Tarsel {

// Drag and lift coefficients of a spinning ball as functions of its air speed (m/s) and spin.
// Each curve belongs to one spin rate (0 to 6000 rpm, and a high-spin curve for 12000 rpm and
// more); a spin between two curves interpolates them linearly.
class BallCoefsBase {
public:
    static constexpr int kColumns = 9;
    using Bias = std::array<double, kColumns>;

    BallCoefsBase();
    virtual ~BallCoefsBase() = default;

    // Per-column multipliers, column 0 for 0 rpm up to 8 for 6000 rpm. The ball's spin component
    // shares its own arrays here, so tuning them takes effect at once.
    std::shared_ptr<Bias> liftBias;
    std::shared_ptr<Bias> dragBias;

    // Speed and spin rate in radians per second; drag depends on the spin's size only.
    virtual double GetDragCoef(double speed, double spin) const;
    // Negative spin (topspin) gives negative lift. The radius is accepted for other sets' sake.
    virtual double GetLiftCoef(double speed, double spin, double radius) const;

    virtual double Cd0(double v) const = 0;
    virtual double Cd1000(double v) const = 0;
    virtual double Cd2000(double v) const = 0;
    virtual double Cd2500(double v) const = 0;
    virtual double Cd3000(double v) const = 0;
    virtual double Cd3500(double v) const = 0;
    virtual double Cd4000(double v) const = 0;
    virtual double Cd5000(double v) const = 0;
    virtual double Cd6000(double v) const = 0;
    virtual double CdHigh(double v) const = 0;
    virtual double Cl0(double v) const = 0;
    virtual double Cl1000(double v) const = 0;
    virtual double Cl2000(double v) const = 0;
    virtual double Cl2500(double v) const = 0;
    virtual double Cl3000(double v) const = 0;
    virtual double Cl3500(double v) const = 0;
    virtual double Cl4000(double v) const = 0;
    virtual double Cl5000(double v) const = 0;
    virtual double Cl6000(double v) const = 0;
    virtual double ClHigh(double v) const = 0;

protected:
    double DragBias(int column) const { return dragBias ? (*dragBias)[column] : 1.0; }
    double LiftBias(int column) const { return liftBias ? (*liftBias)[column] : 1.0; }

private:
    using Curve = double (BallCoefsBase::*)(double) const;
    double Interpolate(double speed, double spin, const std::array<Curve, 10>& curves) const;
};

}  // namespace Tarsel
