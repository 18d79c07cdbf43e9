#include "interpolation/block_interpolator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace LumenUtility {

BlockInterpolator::BlockInterpolator(int n, const double* x, const TsComplex* d,
                                     InterpolateType type, const LeadPoint* lead)
    : m_n(n), m_x(x), m_d(d), m_type(type), m_lead(lead), m_trig(TrigTable::Get()) {}

void BlockInterpolator::Evaluate(int count, const int* interval, const double* value,
                                 const double* t, const bool* wanted, const bool* magnitudeOnly,
                                 TsComplex* out, double* magnitude) {
  FindSlots(count, interval, wanted);
  BuildArcs();
  EvaluateOnArcs(count, t, wanted);
  EvaluateOnLines(count, value, wanted, magnitudeOnly, magnitude);
  for (int j = 0; j < count; ++j) {
    if (!wanted[j]) continue;
    if (!magnitudeOnly[j]) {
      out[j] = m_value[j];
    } else if (m_onArc[j]) {
      magnitude[j] = Magnitude(m_value[j]);
    }
  }
}

void BlockInterpolator::FindSlots(int count, const int* interval, const bool* wanted) {
  m_slots = 0;
  int last = -1;
  for (int j = 0; j < count; ++j) {
    if (!wanted[j]) continue;
    if (interval[j] != last) {
      last = interval[j];
      m_slotInterval[m_slots++] = last;
    }
    m_slotOf[j] = m_slots - 1;
  }
  // Three consecutive old points per slot; the last interval looks back one point further.
  // Two old points borrow the lead point before them, if there is one.
  for (int s = 0; s < m_slots; ++s) {
    const int i = m_slotInterval[s];
    m_even[s] = false;
    if (m_type == INTERP_MAG_PHASE) continue;
    double x0, x1, x2;
    if (m_n >= 3) {
      const int first = i == m_n - 1 ? i - 2 : i - 1;
      x0 = m_x[first], x1 = m_x[first + 1], x2 = m_x[first + 2];
      m_triple[s][0] = m_d[first], m_triple[s][1] = m_d[first + 1];
      m_triple[s][2] = m_d[first + 2];
    } else if (m_lead != nullptr) {
      x0 = m_lead->x, x1 = m_x[0], x2 = m_x[1];
      m_triple[s][0] = m_lead->value, m_triple[s][1] = m_d[0], m_triple[s][2] = m_d[1];
    } else {
      continue;
    }
    // Only exactly even steps: the arc assumes the data turns by equal angles per equal step.
    m_even[s] = x1 - x0 == x2 - x1;
  }
}

void BlockInterpolator::BuildArcs() {
  // The circles of the evenly spaced slots, two at a time by the circumcentre; the few it
  // declines go the bisectors' way.
  int even[kMaxPoints];
  int evenCount = 0;
  for (int s = 0; s < m_slots; ++s) {
    m_arc[s].usable = false;
    if (m_even[s]) even[evenCount++] = s;
  }
  for (int k = 0; k < evenCount; k += 2) {
    const int s = even[k], other = even[std::min(k + 1, evenCount - 1)];
    CircumcentreArcs(m_triple[s], m_triple[other], m_slotInterval[s] == m_n - 1,
                     m_slotInterval[other] == m_n - 1, m_arc[s], m_arc[other]);
  }
  for (int k = 0; k < evenCount; ++k) {
    const int s = even[k];
    if (!m_arc[s].clear) {
      const TsComplex(&p)[3] = m_triple[s];
      m_arc[s] = IntervalArcOf(ArcThrough(p[0], p[1], p[2]), m_slotInterval[s] == m_n - 1);
    }
    if (m_arc[s].usable) m_step[s] = m_trig.Atan(m_arc[s].turnRatio);
  }
}

void BlockInterpolator::EvaluateOnArcs(int count, const double* t, const bool* wanted) {
  double theta[kMaxPoints + 1];
  for (int j = 0; j < count; ++j) {
    m_onArc[j] = false;
    theta[j] = 0.0;
    if (!wanted[j]) continue;
    const int s = m_slotOf[j];
    if (!m_arc[s].usable) continue;
    const double turn = t[j] * m_step[s];
    if (!(std::fabs(turn) > kMinimumArcStep)) continue;
    theta[j] = turn;
    m_onArc[j] = true;
  }
  // The sines and cosines two at a time; a point off the arc turns by 0 unused.
  theta[count] = 0.0;
  for (int j = 0; j < count; j += 2) {
    if (!m_onArc[j] && !(j + 1 < count && m_onArc[j + 1])) continue;
    DoublePair sine, cosine;
    m_trig.SinCos(DoublePair{theta[j], theta[j + 1]}, sine, cosine);
    for (int lane = 0; lane < 2 && j + lane < count; ++lane) {
      if (!m_onArc[j + lane]) continue;
      const IntervalArc& arc = m_arc[m_slotOf[j + lane]];
      m_value[j + lane] = TurnedAbout(arc.cx, arc.cy, arc.start, sine[lane], cosine[lane]);
    }
  }
}

void BlockInterpolator::EvaluateOnLines(int count, const double* value, const bool* wanted,
                                        const bool* magnitudeOnly, double* magnitude) {
  // The lines of the slot last asked for: a sweep asks for one slot after the other.
  int lineSlot = -1, magnitudeSlot = -1;
  std::optional<MagPhaseLine> line;
  std::optional<MagnitudeLine> magnitudeLine;
  for (int j = 0; j < count; ++j) {
    if (!wanted[j] || m_onArc[j]) continue;
    const int s = m_slotOf[j];
    const int i = m_slotInterval[s];
    if (magnitudeOnly[j]) {
      if (magnitudeSlot != s) {
        magnitudeLine.emplace(m_x[i - 1], m_x[i], m_d[i - 1], m_d[i]);
        magnitudeSlot = s;
      }
      const double m = magnitudeLine->At(value[j]);
      // A line beyond the float range (or NaN) is as the rounded value makes it.
      if (std::fabs(m) <= FLT_MAX) {
        magnitude[j] = std::fabs(m);
        continue;
      }
    }
    if (lineSlot != s) {
      line.emplace(m_x[i - 1], m_x[i], m_d[i - 1], m_d[i]);
      lineSlot = s;
    }
    m_value[j] = line->At(value[j]);
    if (magnitudeOnly[j]) magnitude[j] = Magnitude(m_value[j]);
  }
}

}  // namespace LumenUtility
