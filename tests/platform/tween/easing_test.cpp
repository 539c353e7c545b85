// Standard easings against the Penner formulas.
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

namespace {

struct EasingCase {
    platform::Easing easing;
    float t;
    float expected;
};

class StandardEasing : public ::testing::TestWithParam<EasingCase> {};

// The expected values are computed by hand from the formulas, so the tolerance only has to absorb
// float rounding.
TEST_P(StandardEasing, MatchesTheFormula) {
    const EasingCase& c = GetParam();
    EXPECT_NEAR(platform::ApplyEasing(c.easing, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         StandardEasing,
                         ::testing::Values(EasingCase{platform::Easing::Linear, 0.3f, 0.3f},
                                           EasingCase{platform::Easing::OutCirc, 0, 0},
                                           EasingCase{
                                               platform::Easing::OutCirc, 0.5f, 0.8660254f},  // √(1 − 0.25)
                                           EasingCase{platform::Easing::OutCirc, 1, 1},
                                           // One case in each of the four bounce arcs, and both ends.
                                           EasingCase{platform::Easing::OutBounce, 0, 0},
                                           EasingCase{platform::Easing::OutBounce, 0.2f, 0.3025f},
                                           EasingCase{platform::Easing::OutBounce, 0.5f, 0.765625f},
                                           EasingCase{platform::Easing::OutBounce, 0.8f, 0.94f},
                                           EasingCase{platform::Easing::OutBounce, 0.95f, 0.98453125f},
                                           EasingCase{platform::Easing::OutBounce, 1, 1}));

}  // namespace
