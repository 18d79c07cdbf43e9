/*
 * Checks CircumcentreArcs in two ways. Random triples on circles are paired with the previous
 * trial's triple, and each lane must be bit-identical to the same triple run alone. Clear results
 * must also match IntervalArcOf(ArcThrough(...)) within tolerances scaled by size. A second test
 * expects clear to be false for horizontal chords, collinear or repeated points, NaN and infinity,
 * and true for one small turn.
 */
#include "interpolation/interval_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace LumenUtility {
namespace {

struct Triple {
  TsComplex p[3];
};

Triple OnCircle(double cx, double cy, double r, double angle, double turn) {
  Triple t;
  for (int k = 0; k < 3; ++k) {
    t.p[k] = TsComplex(cx + r * std::cos(angle + k * turn), cy + r * std::sin(angle + k * turn));
  }
  return t;
}

// Runs the triple in both lanes and keeps lane 0.
IntervalArc Single(const Triple& t, bool last) {
  IntervalArc a, b;
  CircumcentreArcs(t.p, t.p, last, last, a, b);
  return a;
}

// memcmp compares bit patterns, so -0 differs from +0 and equal NaNs match, which is stricter than
// ==.
bool SameBits(const IntervalArc& a, const IntervalArc& b) {
  return std::memcmp(&a.cx, &b.cx, sizeof(double)) == 0 &&
         std::memcmp(&a.cy, &b.cy, sizeof(double)) == 0 && a.start == b.start &&
         std::memcmp(&a.turnRatio, &b.turnRatio, sizeof(double)) == 0 && a.usable == b.usable &&
         a.clear == b.clear;
}

TEST(CircumcentreArcs, MatchTheBisectorsCircleWithinRoundingAndDoNotDependOnTheirPartner) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> centre(-1.0, 1.0), radius(0.01, 1.0);
  std::uniform_real_distribution<double> angle(-3.14, 3.14), turn(0.01, 1.0);
  const TrigTable& trig = TrigTable::Get();
  Triple previous = OnCircle(0.1, 0.2, 0.5, 0.0, 0.1);
  for (int trial = 0; trial < 5000; ++trial) {
    // The sign alternates, so half the trials turn clockwise.
    const double r = radius(rng), sign = trial % 2 == 0 ? 1.0 : -1.0;
    const Triple t = OnCircle(centre(rng), centre(rng), r, angle(rng), sign * turn(rng));
    const bool last = trial % 3 == 0;
    IntervalArc a, b;
    // The partner lane holds the previous triple, so a lane that leaked into the other would fail
    // the bit comparisons.
    CircumcentreArcs(t.p, previous.p, last, false, a, b);
    ASSERT_TRUE(SameBits(a, Single(t, last))) << trial;
    ASSERT_TRUE(SameBits(b, Single(previous, false))) << trial;
    previous = t;
    if (!a.clear) continue;  // a chord within FLT_EPSILON of horizontal: rare, tested below
    const IntervalArc reference = IntervalArcOf(ArcThrough(t.p[0], t.p[1], t.p[2]), last);
    // Errors grow with the size of the coordinates. For example, r = 0.5 with the centre at (0.3,
    // 0.4) gives scale 1, so cx must match within 1e-6.
    const double scale = r + std::hypot(reference.cx, reference.cy);
    ASSERT_NEAR(a.cx, reference.cx, 1e-6 * scale) << trial;
    ASSERT_NEAR(a.cy, reference.cy, 1e-6 * scale) << trial;
    ASSERT_NEAR(a.start.re, reference.start.re, 2e-6 * scale) << trial;
    ASSERT_NEAR(a.start.im, reference.start.im, 2e-6 * scale) << trial;
    // The ratios themselves grow without bound as dot nears zero, so the test compares the angles
    // they stand for.
    ASSERT_NEAR(trig.Atan(a.turnRatio), trig.Atan(reference.turnRatio), 1e-5) << trial;
    ASSERT_EQ(a.usable, reference.usable) << trial;
  }
}

TEST(CircumcentreArcs, DeclineWhereTheBisectorsWouldNudge) {
  const Triple cases[] = {
      {{{0.0f, 0.5f}, {1.0f, 0.5f}, {1.5f, 1.0f}}},       // P0P1 horizontal
      {{{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 0.5f}}},       // P1P2 horizontal
      {{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}}},       // collinear: parallel bisectors
      {{{0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.25f}}},    // one point three times
      {{{0.0f, 0.0f}, {NAN, 1.0f}, {2.0f, 0.5f}}},        // not a number
      {{{0.0f, 0.0f}, {1.0f, INFINITY}, {2.0f, 0.5f}}},   // infinite
  };
  for (const Triple& t : cases) {
    EXPECT_FALSE(Single(t, false).clear) << t.p[0].re << " " << t.p[1].im;
  }
  // A turn of 0.5 degrees on the unit circle is clear of every nudge.
  EXPECT_TRUE(Single(OnCircle(0.0, 0.0, 1.0, 0.3, 0.0087), false).clear);
}

}  // namespace
}  // namespace LumenUtility
