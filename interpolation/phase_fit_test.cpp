#include "interpolation/phase_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "lumen/interpolation/circular_interpolation.h"

namespace LumenUtility {
namespace {

TEST(Solve3x3, PivotsPastAZeroAndReportsSingularSystems) {
  // A zero in the first pivot position needs a row swap. Solution (1, 2, 3).
  const double m[3][3] = {{0, 2, 1}, {1, 1, 1}, {4, 2, 1}};
  const double b[3] = {0 + 4 + 3, 1 + 2 + 3, 4 + 4 + 3};
  double v[3] = {-1, -1, -1};
  ASSERT_TRUE(Solve3x3(m, b, v));
  EXPECT_NEAR(v[0], 1, 1e-12);
  EXPECT_NEAR(v[1], 2, 1e-12);
  EXPECT_NEAR(v[2], 3, 1e-12);

  const double singular[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
  double untouched[3] = {7, 7, 7};
  EXPECT_FALSE(Solve3x3(singular, b, untouched));
  EXPECT_EQ(untouched[0], 7);
}

TEST(PhaseFit, SingularFitsLeaveTheFirstPassAlone) {
  // Steps of 1 Hz at 1 GHz: the quadratic systems' last pivot is about 1e-18, far below the
  // singular threshold, so no point has a fit and the phase fit must change nothing.
  std::vector<double> x;
  std::vector<TsComplex> d;
  for (int k = 0; k < 8; ++k) {
    x.push_back(1e9 + k);
    d.push_back(TsComplex::FromMagPhase(1.0 + 0.05 * k, 0.4 * k * k));
  }
  const std::vector<double> newX{1e9 + 0.5, 1e9 + 2.25, 1e9 + 6.5};
  std::vector<TsComplex> fitted(3), plain(3);
  bool flag = false;
  ASSERT_EQ(CircularInterpolation(InputArray(x), d.data(), InputArray(newX), fitted.data(), &flag,
                                  INTERP_MAG_PHASE),
            INTERP_DONE);
  for (int k = 0; k < 3; ++k) {
    plain[k] = LinearInterpolateUsingMagPhase(x[0], x[1], d[0], d[1], newX[k]);
  }
  plain[1] = LinearInterpolateUsingMagPhase(x[2], x[3], d[2], d[3], newX[1]);
  plain[2] = LinearInterpolateUsingMagPhase(x[6], x[7], d[6], d[7], newX[2]);
  EXPECT_EQ(fitted, plain);
}

TEST(QuadraticSystemVerdict, AgreesWithTheSolverWhereverItDecides) {
  // Triples of every scale and sign, across zero, with steps from 1e-9 to 1 of the stimulus:
  // the singular threshold lies near steps of 1.5e-6 of it.
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> exponent(-8.0, 12.0), fineness(-9.0, 0.0);
  std::uniform_real_distribution<double> ratio(0.2, 5.0), unit(0.0, 1.0);
  int unsure = 0, unsureAwayFromThreshold = 0;
  constexpr int kTrials = 400000;
  for (int trial = 0; trial < kTrials; ++trial) {
    const double size = std::pow(10.0, exponent(rng));
    const double step = size * std::pow(10.0, fineness(rng));
    double x0 = unit(rng) < 0.5 ? size : -size;
    if (trial % 10 == 0) x0 = -step * 2.0 * unit(rng);  // across zero
    const double x1 = x0 + step, x2 = x1 + step * ratio(rng);
    const double m[3][3] = {{x0 * x0, x0, 1.0}, {x1 * x1, x1, 1.0}, {x2 * x2, x2, 1.0}};
    const double rhs[3] = {0.0, 0.0, 0.0};
    double v[3];
    const bool solvable = Solve3x3(m, rhs, v);
    const FitVerdict verdict = QuadraticSystemVerdict(x0, x1, x2);
    if (verdict == FitVerdict::kUnsure) {
      ++unsure;
      const double top = std::max(std::fabs(x0), std::fabs(x2));
      if (step > 1e-4 * top && top > 1e-3 && trial % 10 != 0) ++unsureAwayFromThreshold;
      continue;
    }
    ASSERT_EQ(verdict == FitVerdict::kSolvable, solvable) << x0 << " " << x1 << " " << x2;
  }
  EXPECT_LT(unsure, kTrials / 10);
  EXPECT_EQ(unsureAwayFromThreshold, 0);
}

TEST(PhaseFit, HoldsAParabolicPhaseAtHighFrequencyWithFineSteps) {
  // Steps of 20 kHz at 4 GHz: a system of rows (x^2, x, 1) there loses about ten digits, the
  // fitted phase must not.
  std::vector<double> x;
  std::vector<TsComplex> d;
  auto phase = [](double k) { return 0.3 + 0.02 * k + 0.001 * k * k; };
  for (int k = 0; k <= 20; ++k) {
    x.push_back(4e9 + 2e4 * k);
    d.push_back(TsComplex::FromMagPhase(1.0, phase(k)));
  }
  std::vector<double> newX;
  for (int k = 0; k < 20; ++k) newX.push_back(4e9 + 2e4 * (k + 0.5));
  std::vector<TsComplex> out(newX.size());
  bool flag = false;
  ASSERT_EQ(CircularInterpolation(InputArray(x), d.data(), InputArray(newX), out.data(), &flag,
                                  INTERP_MAG_PHASE),
            INTERP_DONE);
  for (int k = 0; k < 20; ++k) {
    const double error = std::remainder(out[k].Phase() - phase(k + 0.5), 6.283185307179586);
    EXPECT_LT(std::fabs(error), 5e-7) << k;
  }
}

}  // namespace
}  // namespace LumenUtility
