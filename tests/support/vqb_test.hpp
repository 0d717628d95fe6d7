// Fixtures shared by the suite: bit comparisons and arrays with guard entries.
#ifndef VQB_TEST_HPP
#define VQB_TEST_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "vorlanqb.h"

inline std::ostream& operator<<(std::ostream& os, const PointD& p) {
    return os.precision(17), os << "(" << p.x << ", " << p.y << ")";
}

namespace vqbtest {

inline uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline double fromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}
inline bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }
inline bool sameBits(PointD a, PointD b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

// Distance in units in the last place, for values that come out of sin, cos,
// atan or sqrt, whose last bits the platform's math library decides.
inline uint64_t ulpDistance(double a, double b) {
    if (a == b) return 0;
    if (std::isnan(a) || std::isnan(b)) return UINT64_MAX;
    auto key = [](double v) {
        const int64_t i = static_cast<int64_t>(bitsOf(v));
        return i < 0 ? INT64_MIN - i : i;
    };
    const int64_t ka = key(a), kb = key(b);
    return ka > kb ? static_cast<uint64_t>(ka) - static_cast<uint64_t>(kb)
                   : static_cast<uint64_t>(kb) - static_cast<uint64_t>(ka);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A sentinel no call writes: a NaN with a payload the library never makes.
const uint64_t kGuardBits = 0x7ff4dead0badf00dULL;

// count slots whose x (the bias) is 0 and whose y is NaN, with guard entries
// before and after that a correct call never touches.
class Slots {
public:
    explicit Slots(size_t count, size_t guards = 2) : guards_(guards), v_(count + 2 * guards) {
        for (auto& s : v_) s = {fromBits(kGuardBits), fromBits(kGuardBits)};
        for (size_t i = 0; i < count; ++i) v_[guards_ + i] = {0, kNaN};
        count_ = count;
    }
    SampleSlot* data() { return v_.data() + guards_; }
    SampleSlot& operator[](size_t i) { return v_[guards_ + i]; }
    size_t size() const { return count_; }
    void setBias(size_t i, double b) { (*this)[i].x = b; }
    // Guards on both sides still hold the sentinel.
    bool canaryIntact() const {
        for (size_t i = 0; i < guards_; ++i) {
            if (!isGuard(v_[i]) || !isGuard(v_[v_.size() - 1 - i])) return false;
        }
        return true;
    }
    // Every entry, guards included, as raw bytes: for "nothing was written".
    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> b(v_.size() * sizeof(PointD));
        std::memcpy(b.data(), v_.data(), b.size());
        return b;
    }

private:
    static bool isGuard(const PointD& p) {
        return bitsOf(p.x) == kGuardBits && bitsOf(p.y) == kGuardBits;
    }
    size_t guards_;
    size_t count_ = 0;
    std::vector<PointD> v_;
};

}  // namespace vqbtest

#endif
