// Two-lane double vectors for the resampling loops, in the compilers' vector extensions: SSE2
// registers on x86-64 (which every such processor has), lane by lane elsewhere. Each lane
// rounds exactly as scalar code does, so a value never depends on its lane or its partner.
#pragma once

#include <cstdint>

namespace LumenUtility {

using DoublePair = double __attribute__((vector_size(16)));
using FloatPair = float __attribute__((vector_size(8)));
// All ones in a lane where a comparison holds, else zero.
using LaneMask = std::int64_t __attribute__((vector_size(16)));

inline DoublePair Abs(DoublePair v) {
  const LaneMask noSign = {0x7fffffffffffffff, 0x7fffffffffffffff};
  return reinterpret_cast<DoublePair>(reinterpret_cast<LaneMask>(v) & noSign);
}

inline DoublePair RoundToFloat(DoublePair v) {
  return __builtin_convertvector(__builtin_convertvector(v, FloatPair), DoublePair);
}

inline DoublePair Select(LaneMask pick, DoublePair yes, DoublePair no) {
  return reinterpret_cast<DoublePair>((reinterpret_cast<LaneMask>(yes) & pick) |
                                      (reinterpret_cast<LaneMask>(no) & ~pick));
}

}  // namespace LumenUtility
