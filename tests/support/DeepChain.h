// How deep the tests' deepest chains go: far deeper than anyone makes by hand, and deeper than a
// call a level could go in a thread's 8 MiB stack (copying a subtree a million levels deep that
// way overflowed it at about 130,000 calls). Under AddressSanitizer, whose every step is slower,
// a tenth as deep, which such a call would still survive.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
constexpr int deepChain = 100000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int deepChain = 100000;
#else
constexpr int deepChain = 1000000;
#endif
#else
constexpr int deepChain = 1000000;
#endif
