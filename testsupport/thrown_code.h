// The error code an operation throws, for tests of the throwing error paths.
#pragma once

#include "lumen/platform/error_codes.h"

namespace LumenUtility::testutil {

// The HRESULT that `action` throws, or 0 when it throws none.
template <typename Action>
HRESULT ThrownCode(Action action) {
  try {
    action();
  } catch (HRESULT code) {
    return code;
  }
  return 0;
}

}  // namespace LumenUtility::testutil
