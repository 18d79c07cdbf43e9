#include "lumen/core/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(MathUtil, ResolutionRoundsTiesAwayFromZeroAndMinMaxResClampsFirst) {
  const struct {
    double value, resolution, expected;
  } rounding[] = {{2.5, 1, 3},      {-2.5, 1, -3},       {2.4999, 1, 2},
                  {-2.4999, 1, -2}, {1.234, 0.01, 1.23}, {1.2e9 + 3, 1e6, 1.2e9},
                  {7, 0, 7},        {7, -1, 7},          {7, kNaN, 7}};
  for (const auto& c : rounding) {
    EXPECT_DOUBLE_EQ(MathUtil::Resolution(c.value, c.resolution), c.expected) << c.value;
  }
  EXPECT_TRUE(std::isnan(MathUtil::Resolution(kNaN, 1)));

  // MinMaxRes clamps before rounding.
  EXPECT_EQ(MathUtil::MinMaxRes(15, 0, 10, 3), 9.0);
  EXPECT_EQ(MathUtil::MinMaxRes(-4, -3.2, 10, 1), -3.0);
  EXPECT_EQ(MathUtil::MinMaxRes(4.4, 0, 10, 0), 4.4);
  EXPECT_EQ(MathUtil::MinMaxRes(5, 8, 2, 0), 8.0);  // min wins an inverted range
  EXPECT_EQ(MathUtil::MinMaxRes(kInf, 0, 10, 0.5), 10.0);
}

// The first values pass with their digits and fail with one fewer.
TEST(MathUtil, ValidCheckCountsSignificantDigits) {
  const std::pair<double, int> tight[] = {{1.23, 3},     {-1.23, 3}, {1234500, 5},
                                          {0.000123, 3}, {9.99, 3},  {123456789012345.0, 15}};
  for (const auto& [value, digits] : tight) {
    EXPECT_TRUE(MathUtil::ValidCheck(value, digits)) << value;
    EXPECT_FALSE(MathUtil::ValidCheck(value, digits - 1)) << value;
  }
  // Past the fifteenth digit is not looked at; zero or fewer digits ask for nothing.
  const std::pair<double, int> valid[] = {{0.1 + 0.2, 1}, {1e300, 1}, {0.1234567890123456, 15},
                                          {2e-18, 1},     {0.0, 1},   {1.5, 0},
                                          {1.5, -2}};
  for (const auto& [value, digits] : valid) EXPECT_TRUE(MathUtil::ValidCheck(value, digits));
  // Nothing below 1e-18 is kept: 5e-19 rounds to 1e-18.
  for (const double value : {5e-19, kNaN, kInf, std::numeric_limits<double>::denorm_min()}) {
    EXPECT_FALSE(MathUtil::ValidCheck(value, 3)) << value;
  }
}

}  // namespace
