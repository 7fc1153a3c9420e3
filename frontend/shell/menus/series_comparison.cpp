/*
 * Tests whether two equally long series share the same mean and words the verdict. CompareSeries
 * reduces both to one t statistic and hands its square to FProbability, which rewrites the F
 * distribution as an incomplete beta function and evaluates it by a continued fraction.
 * FormatRoundedT shapes the displayed t, while the verdict rests on the unrounded value. Unusable
 * input is answered through the return value, and no state is kept between calls.
 */
#include "shell/menus/series_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velda::frontend {

namespace {

constexpr double kSignificance = 0.05;

// The continued fraction of the incomplete beta function (modified Lentz).
double BetaContinuedFraction(double a, double b, double x)
{
    constexpr int kMaxIterations = 10000;
    constexpr double kEpsilon = 1e-15;
    // Replaces a denominator that comes out almost zero, so that the reciprocals and the divisions
    // by c below stay finite.
    constexpr double kTiny = 1e-300;
    const double qab = a + b;
    const double qap = a + 1;
    const double qam = a - 1;
    double c = 1;
    double d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny)
        d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= kMaxIterations; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        // Converged once the last factor no longer changes h; otherwise the value reached after
        // the final iteration is returned.
        if (std::fabs(del - 1) < kEpsilon)
            break;
    }
    return h;
}

// The regularised incomplete beta function I_x(a, b).
double RegularisedBeta(double a, double b, double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // Worked in logarithms because the gamma functions themselves would overflow a double at the
    // larger degrees of freedom.
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // The fraction converges fast below this bound; above it the symmetry I_x(a, b) = 1 -
    // I_(1-x)(b, a) is used. For a = 0.5 and b = 5 the bound is 1.5 / 7.5 = 0.2.
    if (x < (a + 1) / (a + b + 2))
        return front * BetaContinuedFraction(a, b, x) / a;
    return 1 - front * BetaContinuedFraction(b, a, 1 - x) / b;
}

}  // namespace

double FProbability(std::int32_t nu1, std::int32_t nu2, double x)
{
    if (nu1 <= 0 || nu2 <= 0)
        return -1;
    nu1 = std::min<std::int32_t>(nu1, 300);
    nu2 = std::min<std::int32_t>(nu2, 5000);
    // Written as a negation so that a NaN is caught here too.
    if (!(x > 0))
        return 0;
    const double n1 = nu1;
    const double n2 = nu2;
    const double p = RegularisedBeta(n1 / 2, n2 / 2, n1 * x / (n1 * x + n2));
    return std::clamp(p, 0.0, 1.0);
}

std::string FormatRoundedT(double t)
{
    const double rounded = std::nearbyint(t * 1000) / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", rounded);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    // A small negative such as -0.0002 rounds to minus zero, which keeps its sign when printed.
    if (s == "-0")
        s = "0";
    return s;
}

std::string CompareSeries(std::span<const float> measured, std::span<const float> modelled)
{
    const std::size_t count = measured.size();
    if (count <= 2 || modelled.size() != count)
        return {};
    const double n = static_cast<double>(count);
    double m1 = 0;
    double m2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        m1 += measured[i];
        m2 += modelled[i];
    }
    m1 /= n;
    m2 /= n;
    double s = 0;
    for (std::size_t i = 0; i < count; ++i)
        s += (measured[i] - m1) * (measured[i] - m1) + (modelled[i] - m2) * (modelled[i] - m2);
    // The spread is pooled over both series. Measured 1, 2, 3 against modelled 2, 3, 4 gives s =
    // 4, sp = 1 and t = sqrt(1.5), shown as 1.225.
    const double sp = std::sqrt(s / (2 * n - 2));
    const std::string similar = "  Measured & modelled are similar";
    const std::string different = "  Significantly different";
    if (!(sp > 0))
        return m1 == m2 ? "  t = 0" + similar : different;
    const double t = std::fabs(m1 - m2) * std::sqrt(n / 2) / sp;
    // The cumulative probability of t squared: the means differ when it lies in
    // the upper tail beyond the 5 % level.
    const double p = FProbability(1, static_cast<std::int32_t>(2 * count - 2), t * t);
    return "  t = " + FormatRoundedT(t) + (p > 1 - kSignificance ? different : similar);
}

}  // namespace velda::frontend
