#pragma once
// The generator's own random numbers (splitmix64): the same seed gives the same sequence
// on every platform and library version.

#include <cstdint>
#include <span>

namespace qv::db::demo {

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number from low to high, both included.
    long long between(long long low, long long high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<long long>(next() % span);
    }

    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // True with the given probability.
    bool chance(double probability) { return unit() < probability; }

    // An index below count, small indexes more often (squared uniform): a few customers
    // and articles make most of the turnover, as in a real company.
    std::size_t skewed(std::size_t count) {
        const double u = unit();
        return static_cast<std::size_t>(u * u * static_cast<double>(count));
    }

    template <class T>
    const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(next() % items.size())];
    }

  private:
    std::uint64_t state_;
};

}  // namespace qv::db::demo
