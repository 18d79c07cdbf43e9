#include "interpolation/phase_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "core/phase_unwrap.h"
#include "interpolation/double_pair.h"
#include "interpolation/gallop_search.h"
#include "interpolation/trig_table.h"

namespace LumenUtility {
namespace {

// One row of the augmented system: coefficients of the three unknowns, then the right side.
struct Row {
  double u, v, w, rhs;
};

// Exchanges the rows when `exchange` holds. A branch, not selects: along a sweep the pivot
// choice is the same fit after fit, so the branch is predicted, where selects would cost
// three instructions for each of the eight values moved.
inline void ExchangeIf(bool exchange, Row& p, Row& q) {
  if (exchange) std::swap(p, q);
}

// A pivot below this magnitude (or NaN) makes the system singular.
inline bool Usable(double pivot) {
  return std::fabs(pivot) >= 10000 * DBL_EPSILON;
}

}  // namespace

bool Solve3x3(const double m[3][3], const double rhs[3], double v[3]) {
  // Gauss-Jordan on the augmented rows, written out column by column. Partial pivoting: the
  // row with the largest entry in the column (the first of equals) becomes the pivot row.
  Row r0{m[0][0], m[0][1], m[0][2], rhs[0]};
  Row r1{m[1][0], m[1][1], m[1][2], rhs[1]};
  Row r2{m[2][0], m[2][1], m[2][2], rhs[2]};

  ExchangeIf(std::fabs(r1.u) > std::fabs(r0.u), r0, r1);
  ExchangeIf(std::fabs(r2.u) > std::fabs(r0.u), r0, r2);
  if (!Usable(r0.u)) return false;
  double scale = 1.0 / r0.u;
  r0 = {1.0, r0.v * scale, r0.w * scale, r0.rhs * scale};
  r1 = {0.0, r1.v - r1.u * r0.v, r1.w - r1.u * r0.w, r1.rhs - r1.u * r0.rhs};
  r2 = {0.0, r2.v - r2.u * r0.v, r2.w - r2.u * r0.w, r2.rhs - r2.u * r0.rhs};

  ExchangeIf(std::fabs(r2.v) > std::fabs(r1.v), r1, r2);
  if (!Usable(r1.v)) return false;
  scale = 1.0 / r1.v;
  r1 = {0.0, 1.0, r1.w * scale, r1.rhs * scale};
  r0 = {1.0, 0.0, r0.w - r0.v * r1.w, r0.rhs - r0.v * r1.rhs};
  r2 = {0.0, 0.0, r2.w - r2.v * r1.w, r2.rhs - r2.v * r1.rhs};

  if (!Usable(r2.w)) return false;
  const double last = r2.rhs / r2.w;
  v[0] = r0.rhs - r0.w * last;
  v[1] = r1.rhs - r1.w * last;
  v[2] = last;
  return true;
}

PhaseFit::PhaseFit(int n, const double* x, const TsComplex* data) : m_n(n), m_x(x) {
  std::fill(m_tag, m_tag + kRing, -1);
  if (n < 3) return;
  m_phase.resize(n);
  // As FormatUnwrappedPhase unwraps, with the table arc tangent (the library's atan2 would be
  // a third of the resampling's time). The angles are taken 256 at a time ahead of the
  // unwrapping, whose steps wait on each other while the angles do not.
  const TrigTable& trig = TrigTable::Get();
  constexpr int kChunk = 256;
  double angle[kChunk];
  int chunkStart = -kChunk;
  UnwrapPhase(m_phase.data(), 0, n, [&](int i) {
    if (i >= chunkStart + kChunk) {
      chunkStart = i;
      const int count = std::min(kChunk, n - i);
      for (int k = 0; k < count; ++k) angle[k] = trig.Angle(data[i + k]);
    }
    return angle[i - chunkStart];
  });
}

namespace {

// The verdict from the exact pivots when the row of `pivot` is taken first: top^2, then M / top
// with M the larger |x_j (pivot - x_j)| of the other rows, then |det| / (top M) (the pivots
// multiply to the Vandermonde determinant det). Written without divisions.
[[gnu::always_inline]] inline FitVerdict VerdictWithPivot(double pivot, double other1,
                                                          double other2, double det) {
  constexpr double kPivot = 10000 * DBL_EPSILON;
  const double top = std::fabs(pivot);
  const double m =
      std::max(std::fabs(other1 * (pivot - other1)), std::fabs(other2 * (pivot - other2)));
  const double pivots[3][2] = {{top * top, 1.0}, {m, top}, {det, top * m}};
  bool allClear = true;
  for (const auto& [numerator, denominator] : pivots) {
    if (numerator < 0.25 * kPivot * denominator) return FitVerdict::kSingular;
    allClear &= numerator >= 4.0 * kPivot * denominator;
  }
  return allClear ? FitVerdict::kSolvable : FitVerdict::kUnsure;
}

// QuadraticSystemVerdict, inlined into the making of fits, whose loop it would otherwise
// leave for a call per fit.
[[gnu::always_inline]] inline FitVerdict VerdictOf(double x0, double x1, double x2) {
  // The pivot row is the one of largest |x|; the solver compares squares, which can order a
  // near tie either way, so there both orders must give the verdict. Magnitudes whose
  // products could leave the double range get none.
  const double m0 = std::fabs(x0), m1 = std::fabs(x1), m2 = std::fabs(x2);
  double pivot, other1, other2;
  if (m0 >= m1 && m0 >= m2) {
    pivot = x0, other1 = x1, other2 = x2;
  } else if (m1 >= m2) {
    pivot = x1, other1 = x0, other2 = x2;
  } else {
    pivot = x2, other1 = x0, other2 = x1;
  }
  const double top = std::fabs(pivot);
  if (!(top >= 1e-100 && top <= 1e100)) return FitVerdict::kUnsure;
  const double det = std::fabs((x1 - x0) * (x2 - x0) * (x2 - x1));
  const FitVerdict verdict = VerdictWithPivot(pivot, other1, other2, det);
  const double tie = top * (1.0 - 1e-6);
  const bool firstAgrees =
      std::fabs(other1) < tie || VerdictWithPivot(other1, pivot, other2, det) == verdict;
  const bool secondAgrees =
      std::fabs(other2) < tie || VerdictWithPivot(other2, pivot, other1, det) == verdict;
  return firstAgrees && secondAgrees ? verdict : FitVerdict::kUnsure;
}

}  // namespace

FitVerdict QuadraticSystemVerdict(double x0, double x1, double x2) {
  return VerdictOf(x0, x1, x2);
}

double PhaseFit::Slope(std::ptrdiff_t k) const {
  return (double{m_phase[k + 1]} - m_phase[k]) / (m_x[k + 1] - m_x[k]);
}

// Inlined into the loop that makes a run of fits, which then overlaps neighbouring fits.
[[gnu::always_inline]] inline PhaseFit::Quadratic PhaseFit::FitFromSlopes(std::ptrdiff_t i,
                                                                          double low,
                                                                          double high) const {
  const double x0 = m_x[i - 1], x1 = m_x[i], x2 = m_x[i + 1];
  // Only where the two steps are within a factor of 5: a lopsided triple makes the parabola
  // swing wildly over the longer step.
  const double before = std::fabs(x0 - x1), after = std::fabs(x2 - x1);
  // Steps within a factor of 4 (the products by powers of 2 are exact) are within 5 without
  // the division.
  const bool near = before > 0.25 * after && before < 4.0 * after;
  if (!near) {
    const double ratio = before / after;
    if (!(ratio > 0.2 && ratio < 5.0)) return {};
  }
  // A fit is made exactly where the elimination of the system rows (x_j^2, x_j, 1) finds its
  // pivots usable; the verdict from the exact pivots settles nearly every triple without it.
  const FitVerdict verdict = VerdictOf(x0, x1, x2);
  if (verdict == FitVerdict::kSingular) return {};
  if (verdict == FitVerdict::kUnsure) {
    const double m[3][3] = {{x0 * x0, x0, 1.0}, {x1 * x1, x1, 1.0}, {x2 * x2, x2, 1.0}};
    const double zero[3] = {0.0, 0.0, 0.0};
    double unused[3];
    if (!Solve3x3(m, zero, unused)) return {};
  }
  // The parabola through the three points in Newton's form about x1: the same curve as the
  // system's solution, without its cancellation of terms of size x^2.
  const double a = (high - low) / (x2 - x0);
  return {x1, m_phase[i], low + a * (x1 - x0), a, true};
}

PhaseFit::Quadratic PhaseFit::MakeFit(std::ptrdiff_t i) const {
  if (i < 1 || i + 1 >= m_n) return {};
  return FitFromSlopes(i, Slope(i - 1), Slope(i));
}

const PhaseFit::Quadratic& PhaseFit::FitAt(std::ptrdiff_t i) {
  const std::ptrdiff_t slot = i % kRing;
  if (m_tag[slot] != i) {
    m_tag[slot] = i;
    m_ring[slot] = MakeFit(i);
  }
  return m_ring[slot];
}

void PhaseFit::Prepare(std::ptrdiff_t first, std::ptrdiff_t last) {
  first = std::max<std::ptrdiff_t>(first, 1);
  last = std::min<std::ptrdiff_t>(last, m_n - 2);
  if (m_n < 3 || last < first || last - first >= kRing) return;
  // The slopes of the intervals around the fits first, in a loop of independent divisions;
  // each is shared by the two fits beside it.
  double slope[kRing + 1];
  for (std::ptrdiff_t k = first - 1; k <= last; k += 2) {
    const std::ptrdiff_t next = std::min(k + 1, last);
    const DoublePair slopes =
        DoublePair{double{m_phase[k + 1]} - m_phase[k], double{m_phase[next + 1]} - m_phase[next]} /
        DoublePair{m_x[k + 1] - m_x[k], m_x[next + 1] - m_x[next]};
    slope[k - first + 1] = slopes[0];
    slope[next - first + 1] = slopes[1];
  }
  for (std::ptrdiff_t i = first; i <= last; ++i) {
    const std::ptrdiff_t slot = i % kRing;
    if (m_tag[slot] == i) continue;
    m_tag[slot] = i;
    m_ring[slot] = FitFromSlopes(i, slope[i - first], slope[i - first + 1]);
  }
}

bool PhaseFit::PhaseAt(double value, double& psi) {
  const std::ptrdiff_t n = m_n;
  if (n < 3) return false;
  const double* x = m_x;
  const std::ptrdiff_t p =
      GallopBoundary(n, m_hint, [&](std::ptrdiff_t i) { return x[i] >= value; });
  m_hint = p;
  if (p < n && x[p] == value) return false;
  const std::ptrdiff_t upper = p == n ? n - 1 : (p == 0 ? 1 : p);
  const double share = (value - x[upper - 1]) / (x[upper] - x[upper - 1]);
  return PhaseBetween(upper, value, share, psi);
}

bool PhaseFit::PhaseBetween(std::ptrdiff_t upper, double value, double share, double& psi) {
  const Quadratic& high = FitAt(upper);
  const Quadratic& low = FitAt(upper - 1);
  if (high.valid && low.valid) {
    psi = share * high.At(value) + (1.0 - share) * low.At(value);
  } else if (high.valid) {
    psi = high.At(value);
  } else if (low.valid) {
    psi = low.At(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace LumenUtility
