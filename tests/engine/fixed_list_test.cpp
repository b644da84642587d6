// FixedList: list operations in place, and a full list dropping (and reporting)
// what does not fit instead of writing past its storage.
#include <gtest/gtest.h>

#include <vector>

#include "engine/debug_break.hpp"
#include "engine/fixed_list.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {

template <size_t N>
std::vector<int> items(const FixedList<int, N>& l) {
    return {l.begin(), l.end()};
}

TEST(FixedListOps, PushEraseInsertRemove) {
    FixedList<int, 8> l{5, 1, 4};
    EXPECT_EQ(items(l), (std::vector<int>{5, 1, 4}));
    EXPECT_TRUE(l.push_back(9));
    EXPECT_TRUE(l.insert_at(1, 7));
    EXPECT_EQ(items(l), (std::vector<int>{5, 7, 1, 4, 9}));
    EXPECT_TRUE(l.insert_at(99, 2));  // past the end: appended
    l.erase_at(0);
    l.erase_at(42);  // out of range: nothing
    EXPECT_EQ(items(l), (std::vector<int>{7, 1, 4, 9, 2}));
    EXPECT_EQ(l.indexOf(4), 2);
    EXPECT_TRUE(l.contains(9));
    EXPECT_TRUE(l.remove(4));
    EXPECT_FALSE(l.remove(4));
    EXPECT_EQ(items(l), (std::vector<int>{7, 1, 9, 2}));
    EXPECT_EQ(l.front(), 7);
    EXPECT_EQ(l.back(), 2);

    FixedList<int, 8> copy = l;
    copy.pop_back();
    EXPECT_EQ(items(l).size(), 4u);
    EXPECT_EQ(items(copy), (std::vector<int>{7, 1, 9}));
    const FixedList<int, 4> narrow(copy);
    EXPECT_TRUE(narrow == copy);
    copy.resize_down(1);
    EXPECT_EQ(items(copy), std::vector<int>{7});
    copy.clear();
    copy.pop_back();  // empty: nothing
    EXPECT_TRUE(copy.empty());
}

TEST(FixedListOps, OverflowDropsTheItemAndLogs) {
    LogCapture log;
    const uint64_t breaks = debugBreakCount();
    FixedList<int, 3> l{1, 2, 3};
    EXPECT_TRUE(l.full());
    EXPECT_FALSE(l.push_back(4));
    EXPECT_FALSE(l.insert_at(0, 0));
    EXPECT_EQ(items(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.count("List full at 3 entries; entry dropped"), 2u);
    EXPECT_EQ(debugBreakCount(), breaks + 2);
    const FixedList<int, 2> cut{7, 8, 9};  // too many to start with
    EXPECT_EQ(items(cut), (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace engine
