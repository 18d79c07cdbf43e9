// The arcs of a block of old intervals, two at a time: the circle through each interval's
// three old points from the circumcentre formula, in lane pairs (see double_pair.h).
#pragma once

#include "interpolation/arc_math.h"
#include "lumen/core/ts_complex.h"

namespace LumenUtility {

// What rotating a point along an interval's arc needs.
struct IntervalArc {
  double cx = 0.0;  // centre of the circle
  double cy = 0.0;
  TsComplex start;  // interval start relative to the centre, rounded to float
  // cross / |dot| of the turn across the interval (of P0P1, or of P1P2 for the last interval),
  // whose arc tangent is the turn folded into [-pi/2, pi/2].
  double turnRatio = 0.0;
  bool usable = false;  // both turns of the circle exceed kMinimumArcStep
  // Found by the circumcentre formula; false where ArcThrough might nudge (a chord's imaginary
  // parts within FLT_EPSILON, bisector slopes that may differ by less than FLT_EPSILON once
  // rounded, parts that are not finite): then the other fields are meaningless and the
  // caller takes IntervalArcOf(ArcThrough(...)).
  bool clear = false;
};

// The interval's share of `arc`, the circle through P0, P1, P2.
IntervalArc IntervalArcOf(const Arc& arc, bool lastInterval);

// IntervalArcOf the circles through the triples a and b, found by the circumcentre formula
// relative to P1 (one division where the bisectors take three, and nearer the exact centre).
// Equals IntervalArcOf(ArcThrough(...)) up to rounding wherever `clear` is set.
void CircumcentreArcs(const TsComplex (&a)[3], const TsComplex (&b)[3], bool lastA, bool lastB,
                      IntervalArc& arcA, IntervalArc& arcB);

}  // namespace LumenUtility
