/*
 * Builds the data an interval needs to rotate a point along its arc (centre, start vector, turn
 * ratio, usable and clear flags), either from an Arc already found or, two triples at a time, from
 * the circumcentre formula in DoublePair lanes. CircumcentreArcs works relative to P1. It forms
 * the chords u and v, solves for the centre, rounds the centre-relative vectors to float and takes
 * cross and dot products from the rounded values. Lane 0 carries triple a into arcA and lane 1
 * carries b into arcB, with lastA and lastB choosing which turn each describes.
 */
#include "interpolation/interval_arc.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "interpolation/double_pair.h"

namespace LumenUtility {
namespace {

// One part of a point of each triple, as doubles.
DoublePair Part(const TsComplex (&a)[3], const TsComplex (&b)[3], int point, bool imaginary) {
  return imaginary ? DoublePair{a[point].im, b[point].im} : DoublePair{a[point].re, b[point].re};
}

}  // namespace

IntervalArc IntervalArcOf(const Arc& arc, bool lastInterval) {
  IntervalArc result;
  result.cx = arc.cx;
  result.cy = arc.cy;
  // The last interval runs from P1 to P2, so it starts at w1 and takes the P1P2 turn; every other
  // interval starts at w0.
  result.start = lastInterval ? arc.w1 : arc.w0;
  result.turnRatio = lastInterval ? arc.cross12 / std::fabs(arc.dot12)
                                  : arc.cross01 / std::fabs(arc.dot01);
  result.usable = arc.TurnsAboveMinimum();
  // An Arc passed in counts as found, so clear is set here unconditionally.
  result.clear = true;
  return result;
}

void CircumcentreArcs(const TsComplex (&a)[3], const TsComplex (&b)[3], bool lastA, bool lastB,
                      IntervalArc& arcA, IntervalArc& arcB) {
  const DoublePair p1x = Part(a, b, 1, false), p1y = Part(a, b, 1, true);
  const DoublePair ux = Part(a, b, 0, false) - p1x, uy = Part(a, b, 0, true) - p1y;
  const DoublePair vx = Part(a, b, 2, false) - p1x, vy = Part(a, b, 2, true) - p1y;
  // The bisector slopes differ by cross / (uy vy): clear of FLT_EPSILON by a factor of 2, plus
  // sixteen times the rounding of the slopes (DBL_EPSILON of their sizes).
  const DoublePair cross = ux * vy - uy * vx;
  const DoublePair spread = Abs(ux * vy) + Abs(uy * vx);
  const DoublePair nudge = {kArcNudge, kArcNudge};
  const DoublePair slopeRounding = {16 * DBL_EPSILON, 16 * DBL_EPSILON};
  const DoublePair largest = {1e300, 1e300};
  // Comparisons with NaN are false, so a lane with a NaN part comes out not clear.
  const LaneMask clear = (Abs(uy) >= nudge) & (Abs(vy) >= nudge) & (spread <= largest) &
                     (Abs(cross) >= 2 * nudge * Abs(uy * vy) + slopeRounding * spread);
  // The centre O relative to P1 solves 2 O.u = |u|^2 and 2 O.v = |v|^2.
  const DoublePair uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
  // Where cross is zero (collinear points) half is infinite, but then the cross test above fails
  // whenever both nudge tests pass, so clear is false.
  const DoublePair half = 0.5 / cross;
  // Example: with u = (1, 1) and v = (-1, 1), uu = vv = 2 and cross = 2, so ox = 0 and oy = 1. The
  // point (0, 1) is at distance 1 from P1, from u and from v.
  const DoublePair ox = (vy * uu - uy * vv) * half;
  const DoublePair oy = (ux * vv - vx * uu) * half;
  // Vectors from the centre, rounded to float, and their products.
  const DoublePair w0x = RoundToFloat(ux - ox), w0y = RoundToFloat(uy - oy);
  // P1 is the origin of these coordinates, so its vector from the centre is -O.
  const DoublePair w1x = RoundToFloat(-ox), w1y = RoundToFloat(-oy);
  const DoublePair w2x = RoundToFloat(vx - ox), w2y = RoundToFloat(vy - oy);
  const DoublePair cross01 = w0x * w1y - w0y * w1x, cross12 = w1x * w2y - w1y * w2x;
  const DoublePair dot01 = w0x * w1x + w0y * w1y, dot12 = w1x * w2x + w1y * w2y;
  const DoublePair norm0 = w0x * w0x + w0y * w0y, norm1 = w1x * w1x + w1y * w1y;
  const DoublePair norm2 = w2x * w2x + w2y * w2y;
  const DoublePair minimum = {kMinimumSineSquared, kMinimumSineSquared};
  // cross^2 / (|w0|^2 |w1|^2) is the squared sine of the turn, compared here without a division.
  const LaneMask usable = (cross01 * cross01 > minimum * (norm0 * norm1)) &
                      (cross12 * cross12 > minimum * (norm1 * norm2));
  // An all-ones lane marks a triple whose interval is the last, matching IntervalArcOf's
  // lastInterval choice.
  const LaneMask last = {lastA ? -1 : 0, lastB ? -1 : 0};
  const DoublePair turnRatio = Select(last, cross12, cross01) / Abs(Select(last, dot12, dot01));
  // Adding P1 moves the centre back from P1-relative to absolute coordinates.
  const DoublePair cx = p1x + ox, cy = p1y + oy;
  const DoublePair startX = Select(last, w1x, w0x), startY = Select(last, w1y, w0y);
  IntervalArc* out[2] = {&arcA, &arcB};
  for (int lane = 0; lane < 2; ++lane) {
    IntervalArc& arc = *out[lane];
    arc.cx = cx[lane];
    arc.cy = cy[lane];
    arc.start = TsComplex(startX[lane], startY[lane]);
    arc.turnRatio = turnRatio[lane];
    arc.usable = usable[lane] != 0;
    arc.clear = clear[lane] != 0;
  }
}

}  // namespace LumenUtility
