#include "spacing.hpp"

#include "frame.hpp"

namespace vqb {
namespace {

// Every table below accumulates whole numbers in a double (exact below 2^53)
// and rounds only once, in the final scaling to percent.
void scaleToPercent(double* entry, int32_t n, double divisor) {
    const double scale = 100 / divisor;  // formed once, then multiplied in
    for (int32_t i = 0; i < n; ++i) entry[i] = entry[i] * scale;
}

bool isOdd(int32_t n) { return (n / 2) * 2 != n; }

double uniformStep(int32_t n) { return 100 / toDouble(n); }

// Gaps 1, 2, 3, ... units: entry i is T(i), and the way left to 100 is n units.
void calcAccelSpacing(double* entry, int32_t n) {
    double s = 0;
    for (int32_t i = 0; i < n; ++i) {
        s = toDouble(i) + s;
        entry[i] = s;
    }
    scaleToPercent(entry, n, toDouble(n) + entry[n - 1]);
}

// Mirror-symmetric gaps, largest at both ends. Odd and even counts place the
// extra unit differently: after the store from k - 1 on, or once before it.
void calcSlowMiddleSpacing(double* entry, int32_t n) {
    double e = 0;
    entry[0] = 0;
    double divisor;
    if (isOdd(n)) {
        const int32_t k = n / 2 + 2;
        for (int32_t i = 1; i < n; ++i) {
            if (i < k) {
                e = e + toDouble(k - i);
            } else {
                e = e + toDouble(i - k + 1);
            }
            entry[i] = e;
            if (i >= k - 1) e = e + 1;
        }
        divisor = ((toDouble(n) + entry[n - 1]) - toDouble(k)) + 2;
    } else {
        const int32_t m = n / 2 + 1;
        for (int32_t i = 1; i < n; ++i) {
            if (i <= m) {
                e = e + toDouble(m - i);
            } else {
                e = e + toDouble(i - m + 1);
            }
            if (i == m) e = e + 1;
            entry[i] = e;
        }
        divisor = ((toDouble(n) + entry[n - 1]) - toDouble(m)) + 1;
    }
    scaleToPercent(entry, n, divisor);
}

// Smallest gaps at both ends; for odd counts the middle is not symmetric
// (7 gives 1, 2, 4, 4, 3, 2, 1), and hosts' animations are tuned to that.
void calcFastMiddleSpacing(double* entry, int32_t n) {
    double d = 0;
    entry[0] = 0;
    const bool odd = isOdd(n);
    const int32_t m = odd ? n / 2 : n / 2 + 1;
    for (int32_t i = 1; i < n; ++i) {
        const bool rising = odd ? i < m : i <= m;
        if (rising) {
            d = d + toDouble(i);
        } else {
            d = d + toDouble(n - i + 1);
        }
        if (i == m) d = d - 1;
        entry[i] = d;
    }
    scaleToPercent(entry, n, entry[n - 1] + 1);
}

}  // namespace

std::unique_ptr<double[]> calcSpacingTable(int32_t profile, int32_t count) {
    if (profile < 1 || profile > kLastProfile) return nullptr;
    auto table = scratch<double>(count);
    if (!table || count == 0) return table;
    double* entry = table.get();
    switch (profile) {
        case 1: calcAccelSpacing(entry, count); break;
        case 2: calcSlowMiddleSpacing(entry, count); break;
        default: calcFastMiddleSpacing(entry, count); break;
    }
    return table;
}

SpacingPositions::SpacingPositions(int32_t profile, int32_t count) {
    // The uniform profile is refused where a table would be: count < 0 or
    // count >= 2^29.
    if (profile <= 0) {
        uniform_ = scratchFits<double>(count);
        step_ = uniformStep(count);
    } else {
        table_ = calcSpacingTable(profile, count);
    }
}

std::unique_ptr<double[]> calcAccelTable(double total, int64_t steps) {
    const int64_t entries = steps + 1;
    auto table = scratch<double>(entries);
    if (!table || entries == 0) return table;
    // Below 2^29 entries once the table is had.
    const auto last = static_cast<int32_t>(steps);
    double* entry = table.get();
    // The triangular numbers T(i) = 0 + 1 + ... + i, summed in 64 bits: from
    // 65536 steps on they leave the int range.
    int64_t t = 0;
    for (int32_t i = 0; i <= last; ++i) {
        t = t + i;
        entry[i] = toDouble(t);
    }
    const double factor = total / entry[last];
    for (int32_t i = 0; i <= last; ++i) entry[i] = entry[i] * factor;
    return table;
}

}  // namespace vqb
