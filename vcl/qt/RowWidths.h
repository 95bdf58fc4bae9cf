// The widths of the rows a tree view shows, kept so that its widest row is known at once:
// each change costs O(log rows), and nothing ever walks every row.
#pragma once

#include <map>

class RowWidths {
public:
    void add(int width) { ++count_[width]; }
    void remove(int width) {
        const auto found = count_.find(width);
        if (found != count_.end() && --found->second == 0)
            count_.erase(found);
    }
    int widest() const { return count_.empty() ? 0 : count_.rbegin()->first; }

private:
    // How many rows have each width.
    std::map<int, int> count_;
};
