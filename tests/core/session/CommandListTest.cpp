/*
 * Checks CommandList's editing and selection rules, then its copy-on-write handling of the
 * LineStore that shared() hands out and replace() takes over. The second test tells copies from
 * in-place changes by comparing the store addresses from shared().get().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandList.h"
#include "LineStore.h"

using namespace litrion;

namespace {

TEST(CommandListTest, AppendInsertRemoveSelectAndReplace)
{
    CommandList list;
    list.append("A->B");
    list.append("B->C");
    // After two appends the selection is 1, the index of the last appended line.
    EXPECT_EQ(list.selected(), 1);
    list.insert(1, "Наполни A");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"A->B", "Наполни A", "B->C"}));
    EXPECT_EQ(list.selected(), 1) << "the inserted line is selected";
    // Two lines go in at index 0 and the selection lands on 1, the last inserted line, not on the
    // old selected line now at index 3.
    list.insertAll(0, {"x", "y"});
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"x", "y", "A->B", "Наполни A", "B->C"}));
    EXPECT_EQ(list.selected(), 1);
    // Index 9 is past the end of a five-line list, so the insert is ignored and the count stays 5.
    list.insert(9, "out of range");
    EXPECT_EQ(list.count(), 5);
    // The selection goes to index 2, the line before the removed index 3, whatever was selected
    // before.
    list.remove(3);
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"x", "y", "A->B", "B->C"}));
    EXPECT_EQ(list.selected(), 2) << "the selection moves to the line before";
    // Removing index 0 leaves no line before it, so the selection becomes -1.
    list.remove(0);
    EXPECT_EQ(list.selected(), -1);
    // Index 3 is past the end of the now three-line list, so nothing is removed.
    list.remove(3);
    EXPECT_EQ(list.count(), 3);
    list.replace({"x", "y", "z"});
    EXPECT_EQ(list.selected(), -1);
    // Index 7 is out of range for three lines and leaves no selection.
    list.setSelected(7);
    EXPECT_EQ(list.selected(), -1);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(CommandListTest, SharedLinesStayAsTheyWereAndAreCopiedOnlyWhileShared)
{
    CommandList list;
    list.append("A->B");
    // The handle keeps the one-line store alive. The next append must copy rather than write into
    // it.
    const CommandList::Lines before = list.shared();
    list.append("B->C");
    EXPECT_EQ(before->toVector(), std::vector<std::string>{"A->B"}) << "a taken copy does not change";
    EXPECT_NE(list.shared().get(), before.get());

    // Only the list holds this store now, so appending must keep the same address.
    const LineStore* own = list.shared().get();
    list.append("C->A");
    EXPECT_EQ(list.shared().get(), own) << "lines no one else holds are changed in place";
    // The list and before now share one store. remove(0) must copy it first, so before keeps its
    // single line while the list ends empty.
    list.replace(before);
    EXPECT_EQ(list.shared().get(), before.get()) << "replaced lines are taken over, not copied";
    list.remove(0);
    EXPECT_EQ(before->size(), 1u);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
