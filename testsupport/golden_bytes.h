// Builds expected byte records field by field for the persisted-form tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace LumenUtility::testutil {

using Bytes = std::vector<unsigned char>;

// Golden().Put<std::uint16_t>(1).Put(3.5).bytes: each field's little-endian bytes in order.
struct Golden {
  template <typename T>
  Golden& Put(T value) {
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
    return *this;
  }
  Golden& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Bytes bytes;
};

// A wide string in the archive's tagged form, for ASCII texts under 255 characters: 0xFF,
// the tag 0xFFFE, the unit count in one byte, then UTF-16LE units.
inline Bytes Tagged(const std::string& ascii) {
  Bytes bytes{0xFF, 0xFE, 0xFF, static_cast<unsigned char>(ascii.size())};
  for (const char c : ascii) {
    bytes.push_back(static_cast<unsigned char>(c));
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace LumenUtility::testutil
