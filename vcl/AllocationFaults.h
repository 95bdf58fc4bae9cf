// Allocation points that a test can make fail, to drive the program down its real
// out-of-memory paths: each record and each tree node is allocated after one check here.
// Nothing is armed in a normal run, and every check passes.
#pragma once

#include <new>

class AllocationFaults {
public:
    // Makes the check after the next `passing` ones throw std::bad_alloc, once.
    static void Arm(int passing) { remaining_ = passing; }
    static void Disarm() { remaining_ = -1; }
    // How many checks ran since the last call to ResetCount.
    static long Count() { return count_; }
    static void ResetCount() { count_ = 0; }

    static void Check() {
        ++count_;
        if (remaining_ >= 0 && remaining_-- == 0)
            throw std::bad_alloc();
    }

private:
    static inline int remaining_ = -1;
    static inline long count_ = 0;
};
