// A count of the steps the program's walks take from node to node, record to record and row
// to row, kept in builds with assertions and compiled away in the others (NDEBUG). The tests
// assert how much work an operation does, which a busy machine cannot change, where a time
// would say as much about the machine as about the code.
#pragma once

#include <cstdint>

namespace WorkCount {

#ifdef NDEBUG
inline constexpr bool kept = false;
inline void step() noexcept {}
inline std::uint64_t steps() noexcept {
    return 0;
}
#else
inline constexpr bool kept = true;
inline std::uint64_t counted = 0;
inline void step() noexcept {
    ++counted;
}
inline std::uint64_t steps() noexcept {
    return counted;
}
#endif

} // namespace WorkCount
