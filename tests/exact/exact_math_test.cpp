// The exact functions on special values and hard arguments, and both of their paths.
#include "exact/exact_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "exact/exact_math_paths.h"

namespace {

namespace paths = exact::paths;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double DOUBLE_MAX = std::numeric_limits<double>::max();
constexpr double SMALLEST = std::numeric_limits<double>::denorm_min();

// The function pointer is also how the slow-path test pairs a case with its path, by comparing
// addresses.
struct Case {
    const char* name;
    double (*function)(double);
    double argument;
    double expected;  // from MPFR, round to nearest
};

// Special values as C gives them, and arguments where a slip shows: thresholds,
// published worst cases, the double nearest a multiple of pi/2.
const Case CASES[] = {
    {"cos(+0)", exact::cosine, 0.0, 1},
    {"cos(-0)", exact::cosine, -0.0, 1},
    {"cos(smallest subnormal)", exact::cosine, SMALLEST, 1},
    {"cos(+inf)", exact::cosine, INF, NaN},
    {"cos(-inf)", exact::cosine, -INF, NaN},
    {"cos(NaN)", exact::cosine, NaN, NaN},
    {"cos(largest double)", exact::cosine, DOUBLE_MAX, -0x1.fffe62ecfab75p-1},
    {"cos(double nearest a multiple of pi/2)", exact::cosine, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61},
    {"cos(double nearest pi/2)", exact::cosine, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
    {"cos(-(double nearest pi))", exact::cosine, -0x1.921fb54442d18p+1, -1},
    {"cos(2^20), where the reductions meet", exact::cosine, 0x1p20, 0x1.e33ada92fe2aep-1},
    {"cos(10^12)", exact::cosine, 1e12, 0x1.9538731dff223p-1},
    {"cos(worst case near 2^-12)", exact::cosine, 0x1.0009effd4bedap-12, 0x1.fffffeffec1fcp-1},
    {"cos(worst case near 1)", exact::cosine, 0x1.00147eec5cfa5p+0, 0x1.148001d3ec044p-1},
    {"exp(+0)", exact::exponential, 0.0, 1},
    {"exp(-0)", exact::exponential, -0.0, 1},
    {"exp(smallest subnormal)", exact::exponential, SMALLEST, 1},
    {"exp(just below 2^-54)", exact::exponential, 0x1.fffffffffffffp-55, 1},
    {"exp(+inf)", exact::exponential, INF, INF},
    {"exp(-inf)", exact::exponential, -INF, 0},
    {"exp(NaN)", exact::exponential, NaN, NaN},
    {"exp(1)", exact::exponential, 1, 0x1.5bf0a8b145769p+1},
    {"exp(-1)", exact::exponential, -1, 0x1.78b56362cef38p-2},
    {"exp(largest without overflow)", exact::exponential, 0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023},
    {"exp(smallest with overflow)", exact::exponential, 0x1.62e42fefa39f0p+9, INF},
    {"exp(largest double)", exact::exponential, DOUBLE_MAX, INF},
    {"exp(just above the smallest normal)", exact::exponential, -0x1.6232bdd7abcd2p+9, 0x1.000000000007cp-1022},
    {"exp(smallest subnormal result)", exact::exponential, -0x1.74910d52d3051p+9, SMALLEST},
    {"exp(underflow to zero)", exact::exponential, -0x1.74910d52d3052p+9, 0},
    {"exp(lowest double)", exact::exponential, -DOUBLE_MAX, 0},
    {"atan(+0)", exact::arcTangent, 0.0, 0.0},
    {"atan(-0)", exact::arcTangent, -0.0, -0.0},
    {"atan(smallest subnormal)", exact::arcTangent, -SMALLEST, -SMALLEST},
    {"atan(-2^-30)", exact::arcTangent, -0x1p-30, -0x1p-30},
    {"atan(+inf)", exact::arcTangent, INF, 0x1.921fb54442d18p+0},
    {"atan(-inf)", exact::arcTangent, -INF, -0x1.921fb54442d18p+0},
    {"atan(NaN)", exact::arcTangent, NaN, NaN},
    {"atan(1)", exact::arcTangent, 1, 0x1.921fb54442d18p-1},
    {"atan(-1)", exact::arcTangent, -1, -0x1.921fb54442d18p-1},
    {"atan(largest double)", exact::arcTangent, DOUBLE_MAX, 0x1.921fb54442d18p+0},
    {"atan(worst case near 2^-15)", exact::arcTangent, 0x1.0007ba6fbd19ap-15, 0x1.0007ba6e67a56p-15},
    {"atan(worst case near 2^11)", exact::arcTangent, 0x1.00046968c6c71p+11, 0x1.91ffb5d19824p+0},
};

// Lets googletest show a failing parameter by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The case's name as a test name: letters and digits, signs spelt out, the rest underscores.
std::string testName(const testing::TestParamInfo<Case>& info) {
    // Parameterised test names may hold only letters, digits and underscores. "cos(+0)" becomes
    // "cos_Plus0_" and "cos(-0)" becomes "cos_Minus0_", so the two signs of zero still get
    // distinct names.
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        // The cast to unsigned char keeps a negative char out of isalnum, where it would be
        // undefined behaviour.
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
        else
            name += *p == '+' ? "Plus" : *p == '-' ? "Minus" : "_";
    }
    return name;
}

bool sameBits(double a, double b) {
    // A NaN is the only value unequal to itself, so any two NaNs match whatever their payloads.
    // Every other pair must match bit for bit, so +0 and -0 differ, and atan(-0) must keep its
    // sign.
    if (a != a || b != b) return a != a && b != b;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class ExactMath : public testing::TestWithParam<Case> {};

TEST_P(ExactMath, GivesTheCorrectlyRoundedValue) {
    const Case& c = GetParam();
    // The function is called through the pointer in the table, so each case exercises whichever
    // path it takes.
    const double actual = c.function(c.argument);
    EXPECT_TRUE(sameBits(actual, c.expected)) << c.name << ": " << std::hexfloat << actual << " instead of "
                                              << c.expected;
}

// Each row of CASES becomes one test, named by testName.
INSTANTIATE_TEST_SUITE_P(SpecialAndHard, ExactMath, testing::ValuesIn(CASES), testName);

struct Path {
    double (*function)(double);
    exact::Rounded (*slow)(double);
    // Decides whether an argument belongs to the range the slow path is meant for.
    bool (*inDomain)(double);
};

// The slow paths alone decide every finite case of the table, with certainty.
TEST(ExactMathSlowPaths, AgreeWithTheTable) {
    // The domains exclude infinities and NaN. For cosine, x - x == 0 fails for both, since inf -
    // inf and NaN - NaN are NaN. For the others, NaN fails every comparison and infinity falls
    // outside the bounds.
    const Path PATHS[] = {
        {exact::cosine, paths::cosineSlow, [](double x) { return x != 0 && (x < 0 ? -x : x) >= 0x1p-27 && x - x == 0; }},
        {exact::exponential, paths::exponentialSlow,
         [](double x) { return (x < 0 ? -x : x) >= 0x1p-54 && x >= -746 && x <= 710; }},
        {exact::arcTangent, paths::arcTangentSlow,
         [](double x) { return (x < 0 ? -x : x) >= 0x1p-30 && (x < 0 ? -x : x) < 0x1p60; }},
    };
    int checked = 0;
    for (const Case& c : CASES)
        for (const Path& path : PATHS)
            if (path.function == c.function && path.inDomain(c.argument)) {
                const exact::Rounded slow = path.slow(c.argument);
                // The slow path must claim certainty as well as give the right bits.
                EXPECT_TRUE(slow.certain) << c.name;
                EXPECT_TRUE(sameBits(slow.value, c.expected)) << c.name << ": " << std::hexfloat << slow.value;
                ++checked;
            }
    // At present 8 cosine, 7 exponential and 5 arcTangent cases fall inside their domains, 20 in
    // all. A narrowed domain would let the loop pass while checking less, and this floor catches
    // that.
    EXPECT_GE(checked, 20);
}

// 10^k is exact up to 10^22, and 10^-k a single correctly rounded division;
// strtod rounds decimal literals correctly.
TEST(PowerOfTen, MatchesTheDecimalLiteral) {
    for (int k = -22; k <= 22; ++k) {
        // Builds the literal "1e-22" through "1e22" and lets strtod give the reference value.
        const double expected = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        EXPECT_TRUE(sameBits(exact::powerOfTen(k), expected)) << "10^" << k;
    }
    // Outside -22..22 the result must compare unequal to itself, which only a NaN does.
    EXPECT_TRUE(exact::powerOfTen(23) != exact::powerOfTen(23));
    EXPECT_TRUE(exact::powerOfTen(-23) != exact::powerOfTen(-23));
}

}  // namespace
