// The program-wide allocation functions, replaced for the tests of the layer's own storage:
// every global allocation counted, and the next one failed on demand. A test that links
// CountedAllocations.cpp gets them.
#pragma once

// Armed, the next global allocation throws std::bad_alloc.
extern bool failNext;
// Global allocations not freed yet, and the bytes they asked for.
extern long liveAllocations;
extern long long liveBytes;
