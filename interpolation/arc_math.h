// Geometry of circular interpolation between two old points: the circle through three
// neighbouring points, and the magnitude/phase line used where the circle does not apply.
// Both are built once per old interval and then evaluated per new point, so a sweep that
// puts many new points into one interval pays the setup (an arc tangent, one complex
// division) once.
#pragma once

#include <cmath>

#include "interpolation/trig_table.h"
#include "lumen/core/ts_complex.h"

namespace LumenUtility {

// |v| from the float parts in double: squares of floats cannot overflow a double, so this
// needs no scaling as hypot does.
inline double Magnitude(TsComplex v) {
  return std::sqrt(double{v.re} * v.re + double{v.im} * v.im);
}

// Angle steps at or below this (radians, 0.05 degrees) are too small to define an arc.
inline constexpr double kMinimumArcStep = 0.00087266;
// sin(kMinimumArcStep)^2, the square of the smallest sine an arc's turns may have.
inline constexpr double kMinimumSineSquared = 0x1.98d89cbb1531p-21;

// The circle through three complex points P0, P1, P2 and the angle steps between them seen
// from its centre. Nearly equal imaginary parts and nearly parallel bisectors are nudged by
// FLT_EPSILON, so collinear or repeated points give a far-away centre and tiny steps (which
// the caller then rejects) rather than a division by zero.
struct Arc {
  double cx = 0.0;
  double cy = 0.0;
  TsComplex w0;  // P0 - centre, rounded to float
  TsComplex w1;  // P1 - centre, rounded to float
  // Cross and dot products w0 x w1, w1 x w2, w0 . w1 and w1 . w2 (w2 = P2 - centre) and the
  // squared lengths of w0, w1 and w2: the sine of a turn is its cross product over the product
  // of the lengths, its tangent the cross over the dot product.
  double cross01 = 0.0;
  double cross12 = 0.0;
  double dot01 = 0.0;
  double dot12 = 0.0;
  double norm0 = 0.0;
  double norm1 = 0.0;
  double norm2 = 0.0;

  // The products from w0, w1 (as set) and w2 = P2 - centre.
  void SetProducts(TsComplex w2) {
    auto cross = [](TsComplex u, TsComplex v) { return double{u.re} * v.im - double{u.im} * v.re; };
    auto dot = [](TsComplex u, TsComplex v) { return double{u.re} * v.re + double{u.im} * v.im; };
    cross01 = cross(w0, w1);
    cross12 = cross(w1, w2);
    norm0 = dot(w0, w0);
    norm1 = dot(w1, w1);
    norm2 = dot(w2, w2);
    dot01 = dot(w0, w1);
    dot12 = dot(w1, w2);
  }

  // Whether both turns exceed kMinimumArcStep; false when a point sits on the centre or the
  // circle is not finite. Compares squares, so it needs neither a root nor an arcsine.
  bool TurnsAboveMinimum() const {
    // sin^2 > sin^2(minimum) for both turns, multiplied out; NaN fails the comparison.
    return cross01 * cross01 > kMinimumSineSquared * (norm0 * norm1) &&
           cross12 * cross12 > kMinimumSineSquared * (norm1 * norm2);
  }
  // The turns from P0 to P1 and from P1 to P2 in radians, positive anticlockwise, folded into
  // [-pi/2, pi/2] as the arcsine of their sine folds them (a turn of 0.6 pi reads as 0.4 pi):
  // a turn whose cosine is negative is reflected about pi/2, which atan(cross / |dot|) does.
  double Turn01(const TrigTable& trig) const { return trig.Atan(cross01 / std::fabs(dot01)); }
  double Turn12(const TrigTable& trig) const { return trig.Atan(cross12 / std::fabs(dot12)); }
};

inline constexpr double kArcNudge = 1.1920928955078125e-07;  // FLT_EPSILON

// The circle through P0, P1, P2 from the perpendicular bisectors of the chords P0P1 and P1P2,
// nudging by FLT_EPSILON as the struct describes. The resampling takes it where
// ArcThroughCircumcentre declines.
inline Arc ArcThrough(TsComplex p0, TsComplex p1, TsComplex p2) {
  const double a0 = p0.re, b0 = p0.im, a1 = p1.re, a2 = p2.re;
  double b1 = p1.im, b2 = p2.im;
  // Midpoints of the chords P0P1 and P1P2, from the points as given.
  const double s01 = (b1 + b0) / 2, u01 = (a1 + a0) / 2;
  const double s12 = (b2 + b1) / 2, u12 = (a2 + a1) / 2;
  // The perpendicular bisectors y = m x + c of both chords; a horizontal chord would make its
  // bisector vertical, so its end is lifted by FLT_EPSILON.
  if (std::fabs(b1 - b0) < kArcNudge) b1 = b0 + kArcNudge;
  const double m1 = (a0 - a1) / (b1 - b0);
  if (std::fabs(b2 - b1) < kArcNudge) b2 = b1 + kArcNudge;
  double m2 = (a1 - a2) / (b2 - b1);
  const double c1 = s01 - m1 * u01;
  const double c2 = s12 - m2 * u12;
  // Where the bisectors cross; parallel ones are turned apart.
  if (std::fabs(m2 - m1) < kArcNudge) m2 = m1 + kArcNudge;
  Arc arc;
  arc.cy = (c2 * m1 - c1 * m2) * (1.0 / (m1 - m2));
  arc.cx = std::fabs(m1) >= kArcNudge ? (arc.cy - c1) * (1.0 / m1) : (c1 - c2) / m2;
  arc.w0 = TsComplex(a0 - arc.cx, b0 - arc.cy);
  arc.w1 = TsComplex(a1 - arc.cx, b1 - arc.cy);
  arc.SetProducts(TsComplex(a2 - arc.cx, b2 - arc.cy));
  return arc;
}

// v * (cosine + j sine), with cosine and sine rounded to float as TsComplex holds them and the
// product rounded to float.
inline TsComplex Turned(TsComplex v, double sine, double cosine) {
  const float c = static_cast<float>(cosine);
  const float s = static_cast<float>(sine);
  return TsComplex(double{v.re} * c - double{v.im} * s, double{v.re} * s + double{v.im} * c);
}

// v rotated by theta (radians), as Turned rounds it.
inline TsComplex Rotate(TsComplex v, double theta, const TrigTable& trig) {
  double sine, cosine;
  trig.SinCos(theta, sine, cosine);
  return Turned(v, sine, cosine);
}

// start turned by (cosine + j sine) about the centre (cx, cy), the sums rounded to float.
inline TsComplex TurnedAbout(double cx, double cy, TsComplex start, double sine, double cosine) {
  const TsComplex turned = Turned(start, sine, cosine);
  return TsComplex(turned.re + cx, turned.im + cy);
}

// The straight line of magnitude through (x0, |y0|) and (x1, |y1|); stimulus in the caller's
// unit, x0 != x1.
class MagnitudeLine {
 public:
  MagnitudeLine(double x0, double x1, TsComplex y0, TsComplex y1);
  // The magnitude line at x, also beyond [x0, x1] (where it may turn negative).
  double At(double x) const { return m_slope * x + m_intercept; }

 private:
  double m_slope;      // magnitude per stimulus unit
  double m_intercept;  // magnitude at stimulus 0
};

// Magnitude linear and phase turned along the shorter way between (x0, y0) and (x1, y1);
// stimulus in the caller's unit, x0 != x1.
class MagPhaseLine {
 public:
  MagPhaseLine(double x0, double x1, TsComplex y0, TsComplex y1);
  // The value at x, also beyond [x0, x1]; (0, 0) where the magnitude line is exactly 0.
  TsComplex At(double x) const;

 private:
  double m_x0;
  double m_x1;
  TsComplex m_y0;
  MagnitudeLine m_magnitude;
  double m_turn;  // phase of y1 / y0 in (-pi, pi]
};

}  // namespace LumenUtility
