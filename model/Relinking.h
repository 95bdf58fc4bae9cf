// Changes list links and remembers their old targets, so that a failed move can put every
// link back as it was.
#pragma once

#include "model/entrylist.h"

#include <array>
#include <cassert>
#include <utility>

class Relinking {
public:
    void set(z*& link, z* target) {
        assert(count_ < saved_.size() && "a move changes three links");
        saved_[count_++] = {&link, link};
        link = target;
    }

    // Restores the links in the reverse order of their change.
    void undo() {
        while (count_ > 0) {
            auto [link, target] = saved_[--count_];
            *link = target;
        }
    }

private:
    std::array<std::pair<z**, z*>, 3> saved_{};
    std::size_t count_ = 0;
};
