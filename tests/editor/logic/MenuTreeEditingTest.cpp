// The menu items page's rules over a tree without a window: filling and collecting, the default
// caption, the move buttons, the drop and the button states.
#include "editor/logic/MenuBarItem.h"
#include "editor/logic/MenuTreeEditing.h"
#include "tests/support/PlainItemTree.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

namespace {

// A, B (with B1 holding B1a, and B2), C, as the page shows them after opening.
void FillSample(CPlainItemTree& tree)
{
    // Each branch is added after the ones before it, so the order of this list is the order on the
    // page.
    for (const CMenuItem& item :
         {MakeTreeItem(u"A"), MakeTreeItem(u"B", {MakeTreeItem(u"B1", {MakeTreeItem(u"B1a")}), MakeTreeItem(u"B2")}),
          MakeTreeItem(u"C")})
        InsertBranch(tree, tree.GetRoot(), item);
    // The root is not one of the inserted items, so its open state has to be set separately.
    tree.SetExpanded(tree.GetRoot(), true);
}

// Finds an entry by its labels, joined with '/', as in "B/B1/B1a"; an empty path is the root. It
// uses EXPECT because ASSERT cannot be used in a function that returns a value, so after a failure
// the caller goes on with null.
HTREEITEM At(const CPlainItemTree& tree, const char16_t* pszPath)
{
    const HTREEITEM h = tree.Find(pszPath);
    EXPECT_NE(h, nullptr) << "no entry " << Utf16ToUtf8(pszPath);
    return h;
}

// Gives each test its own sample tree. Moved entries are created anew, so the tests look entries
// up by path again after a move and do not keep old handles.
class CPropertiesDlgTree : public ::testing::Test {
protected:
    void SetUp() override { FillSample(m_tree); }

    // Hides the free function of the same name inside the fixture, which is why that one is called
    // as ::At.
    HTREEITEM At(const char16_t* pszPath) const { return ::At(m_tree, pszPath); }
    void Select(const char16_t* pszPath) { m_tree.Select(At(pszPath)); }

    // The root itself is not collected: the result starts with its children, three for the sample.
    std::vector<CMenuItem> Collect() const
    {
        std::vector<CMenuItem> items;
        CollectBranch(m_tree, m_tree.GetRoot(), items);
        return items;
    }

    CPlainItemTree m_tree;
};

}  // namespace

TEST_F(CPropertiesDlgTree, FillsAndCollectsEveryFieldAndExpandedState)
{
    // Text gives one line per entry, indented two blanks per level, with '+' after an open one.
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");
    // Changed in the tree after filling, so the checks below prove that collecting reads the
    // tree's present state.
    m_tree.SetExpanded(At(u"B/B1"), false);
    m_tree.GetData(At(u"C")).m_strIcon = u"star";
    m_tree.GetData(At(u"C")).m_strTarget = u"_blank";

    const std::vector<CMenuItem> items = Collect();
    ASSERT_EQ(items.size(), 3u);
    const CMenuItem& b = items[1];
    EXPECT_EQ(b.m_strText, u"B");
    EXPECT_EQ(b.m_strName, u"B");
    EXPECT_EQ(b.m_strURL, u"./B.html");
    EXPECT_EQ(b.m_bExpanded, 1);
    ASSERT_EQ(b.m_Children.size(), 2u);
    EXPECT_EQ(b.m_Children[0].m_bExpanded, 0);
    EXPECT_EQ(b.m_Children[0].m_Children.at(0).m_strText, u"B1a");
    EXPECT_EQ(items[2].m_strIcon, u"star");
    EXPECT_EQ(items[2].m_strTarget, u"_blank");
}

TEST(CPropertiesDlgFill, CollapsedItemsOpenCollapsed)
{
    CPlainItemTree tree;
    // The last argument marks X as collapsed. Its child is inserted and listed all the same; only
    // the '+' is missing.
    InsertBranch(tree, tree.GetRoot(), MakeTreeItem(u"X", {MakeTreeItem(u"Y")}, 0));
    EXPECT_EQ(tree.Text(), "X\n  Y\n");
}

// Counts up from 1 to the first number no label uses, so gaps are filled: "Item1" and "Item3" give
// "Item2". Case is ignored, but the rest must match exactly, so "Item01" and "Item 1" do not take
// up number 1.
TEST(CPropertiesDlgUniqueName, ProposesTheFirstFreeItemNumber)
{
    struct CCase {
        std::vector<const char16_t*> labels;
        const char16_t* pszExpected;
    };
    const CCase cases[] = {
        {{}, u"Item1"},
        {{u"item1", u"ITEM2"}, u"Item3"},
        {{u"Item2"}, u"Item1"},
        {{u"Item1", u"Item3"}, u"Item2"},
        {{u"Item01", u"Item 1", u"Item1x", u"Item"}, u"Item1"},
        {{u"\u0130tem1"}, u"Item2"},  // capital dotted I lower-cases to i under simple case mapping
    };
    for (const CCase& c : cases) {
        // The entries carry empty item data, so the names in use can only come from the labels.
        CPlainItemTree tree;
        for (const char16_t* pszLabel : c.labels)
            tree.InsertEntry(tree.GetRoot(), CTreePosition::Last(), pszLabel, CMenuItem());
        EXPECT_EQ(MakeUniqueName(tree), c.pszExpected) << Utf16ToUtf8(c.labels.empty() ? u"" : c.labels[0]);
    }
}

TEST_F(CPropertiesDlgTree, UniqueNameLooksAtEveryDepth)
{
    // One taken name lies three levels down and one at the top; a search of the top level alone
    // would propose "Item1".
    m_tree.SetLabel(At(u"B/B1/B1a"), u"item1");
    m_tree.SetLabel(At(u"C"), u"ITEM2");
    EXPECT_EQ(MakeUniqueName(m_tree), u"Item3");
}

TEST_F(CPropertiesDlgTree, DeleteTakesTheWholeBranchButNeverTheRoot)
{
    Select(u"B");
    EXPECT_TRUE(DeleteSelection(m_tree));
    EXPECT_EQ(m_tree.Text(), "A\nC\n");

    // With the root or nothing selected, the call must return false and leave the tree as it is.
    m_tree.Select(m_tree.GetRoot());
    EXPECT_FALSE(DeleteSelection(m_tree));
    m_tree.Select(nullptr);
    EXPECT_FALSE(DeleteSelection(m_tree));
    EXPECT_EQ(m_tree.Text(), "A\nC\n");
}

TEST_F(CPropertiesDlgTree, MoveUpAndDownSwapNeighboursAndKeepTheMovedBranchAsItWasOpen)
{
    Select(u"B");
    // A move returns the entry's new handle, or null when nothing moved.
    ASSERT_NE(MoveUp(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "B+\n  B1+\n    B1a\n  B2\nA\nC\n");
    // The moved entry stays selected, which lets MoveDown below, and a user pressing the button
    // again, carry on with the same item.
    EXPECT_EQ(m_tree.GetSelection(), At(u"B"));

    ASSERT_NE(MoveDown(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");

    // B1 is closed while B stays open, so the order and both states can be followed through the
    // move of C and into the collected items.
    m_tree.SetExpanded(At(u"B/B1"), false);
    Select(u"C");
    ASSERT_NE(MoveUp(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nC\nB+\n  B1\n    B1a\n  B2\n");

    // OK stores the moved entries open or closed as they were before the move.
    const std::vector<CMenuItem> items = Collect();
    // The order is now A, C, B, so index 2 is B.
    EXPECT_EQ(items[2].m_bExpanded, 1);
    EXPECT_EQ(items[2].m_Children[0].m_bExpanded, 0);
    EXPECT_EQ(items[2].m_Children[0].m_Children[0].m_strURL, u"./B1a.html");
}

// Each move needs its neighbour: down a following sibling, indent a preceding one to become the
// new parent, outdent a parent other than the root.
TEST_F(CPropertiesDlgTree, MovesWithoutANeighbourDoNothing)
{
    Select(u"C");
    EXPECT_EQ(MoveDown(m_tree), nullptr);
    Select(u"A");
    EXPECT_EQ(Indent(m_tree), nullptr);
    EXPECT_EQ(Outdent(m_tree), nullptr);
    m_tree.Select(m_tree.GetRoot());
    // The four moves share one signature, so the root and the empty selection can be tried on all
    // of them in a loop.
    for (auto* pMove : {&MoveUp, &MoveDown, &Indent, &Outdent})
        EXPECT_EQ(pMove(m_tree), nullptr);
    m_tree.Select(nullptr);
    for (auto* pMove : {&MoveUp, &MoveDown, &Indent, &Outdent})
        EXPECT_EQ(pMove(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");
}

TEST_F(CPropertiesDlgTree, IndentThenOutdentPutsTheItemBack)
{
    Select(u"C");
    // The entry before C becomes its parent and takes it as the last child, after B2.
    ASSERT_NE(Indent(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1+\n    B1a\n  B2\n  C\n");
    EXPECT_EQ(m_tree.GetSelection(), At(u"B/C"));

    ASSERT_NE(Outdent(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");

    // Outdenting a middle child puts it directly after its former parent, with its branch.
    Select(u"B/B1");
    // B1 lands between B and C, not at the end of the level, and its former sibling B2 stays under
    // B.
    ASSERT_NE(Outdent(m_tree), nullptr);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B2\nB1+\n  B1a\nC\n");
}

// The states mirror when the moves succeed. B/B2 is a last child with a sibling before it: up,
// outdent and indent are on, down is off. The root turns everything off, even edit and delete.
TEST_F(CPropertiesDlgTree, ButtonStatesFollowTheSelection)
{
    struct CCase {
        const char16_t* pszPath;     // null: nothing selected; empty: the root
        CMoveButtonStates expected;  // edit, delete, up, down, outdent, indent
    };
    const CCase cases[] = {
        {nullptr, {false, false, false, false, false, false}}, {u"", {false, false, false, false, false, false}},
        {u"A", {true, true, false, true, false, false}},       {u"B", {true, true, true, true, false, true}},
        {u"C", {true, true, true, false, false, true}},        {u"B/B1", {true, true, false, true, true, false}},
        {u"B/B2", {true, true, true, false, true, true}},      {u"B/B1/B1a", {true, true, false, false, true, false}},
    };
    for (const CCase& c : cases) {
        m_tree.Select(c.pszPath ? At(c.pszPath) : nullptr);
        const CMoveButtonStates states = GetMoveButtonStates(m_tree);
        const std::string strPath = c.pszPath ? Utf16ToUtf8(c.pszPath) : "(none)";
        // Compared one by one, so that a failure names the button.
        EXPECT_EQ(states.bEdit, c.expected.bEdit) << strPath;
        EXPECT_EQ(states.bDelete, c.expected.bDelete) << strPath;
        EXPECT_EQ(states.bMoveUp, c.expected.bMoveUp) << strPath;
        EXPECT_EQ(states.bMoveDown, c.expected.bMoveDown) << strPath;
        EXPECT_EQ(states.bOutdent, c.expected.bOutdent) << strPath;
        EXPECT_EQ(states.bIndent, c.expected.bIndent) << strPath;
    }
}

// The selection goes to the next sibling, else to the previous one, else to the parent: deleting A
// selects B, deleting the last entry C selects B, and deleting the only child B1a selects B1.
TEST_F(CPropertiesDlgTree, DeleteSelectsTheEntryThatTakesItsPlace)
{
    struct CCase {
        const char16_t* pszDeleted;
        const char16_t* pszSelected;  // empty: the root
    };
    const CCase cases[] = {
        {u"A", u"B"}, {u"C", u"B"}, {u"B/B1", u"B/B2"}, {u"B/B2", u"B/B1"}, {u"B/B1/B1a", u"B/B1"},
    };
    for (const CCase& c : cases) {
        CPlainItemTree tree;
        FillSample(tree);
        tree.Select(::At(tree, c.pszDeleted));
        ASSERT_TRUE(DeleteSelection(tree)) << Utf16ToUtf8(c.pszDeleted);
        // Looked up after the deletion, in the tree as it is now.
        EXPECT_EQ(tree.GetSelection(), ::At(tree, c.pszSelected)) << Utf16ToUtf8(c.pszDeleted);
    }
}

// Dropping onto an entry makes the dragged branch its child; dropping before or after puts it
// beside the entry. Drops that would change nothing are treated like forbidden ones, with a null
// result and an unchanged tree.
TEST(CPropertiesDlgDrop, DropRules)
{
    struct CCase {
        const char16_t* pszDragged;
        const char16_t* pszTarget;  // null: no entry under the pointer; empty: the root
        EDropPlace place;
        bool bOverTree;
        const char* pszExpected;  // null: unchanged
    };
    const char* const pszUnchanged = "A\nB+\n  B1+\n    B1a\n  B2\nC\n";
    constexpr EDropPlace onto = EDropPlace::onto, before = EDropPlace::before, after = EDropPlace::after;
    // B1a dropped on the root shows a side effect: B1 loses its '+' because its last child has
    // left. Dropping after the open B makes A its first child, as that is where the line below an
    // open row appears.
    const CCase cases[] = {
        {u"B", u"B/B1/B1a", onto, true, nullptr},                         // into its own grandchild
        {u"B", u"B", onto, true, nullptr},                                // onto itself
        {u"B", nullptr, onto, true, nullptr},                             // an empty part of the tree
        {u"A", u"C", onto, false, nullptr},                               // outside the tree
        {u"B/B2", u"B", onto, true, "A\nB+\n  B2\n  B1+\n    B1a\nC\n"},  // its parent: first child
        {u"A", u"C", onto, true, "B+\n  B1+\n    B1a\n  B2\nC+\n  A\n"},  // a leaf: its only child
        {u"C", u"", onto, true, "C\nA\nB+\n  B1+\n    B1a\n  B2\n"},      // top level onto the root: first
        {u"B/B1/B1a", u"", onto, true, "A\nB+\n  B1\n  B2\nC\nB1a\n"},    // deeper onto the root: last
        {u"B/B1", u"A", onto, true, "A+\n  B1+\n    B1a\nB+\n  B2\nC\n"},
        // A line between two entries inserts there, at the level of the entry beside it.
        {u"A", u"C", before, true, "B+\n  B1+\n    B1a\n  B2\nA\nC\n"},
        {u"C", u"A", before, true, "C\nA\nB+\n  B1+\n    B1a\n  B2\n"},
        {u"C", u"A", after, true, "A\nC\nB+\n  B1+\n    B1a\n  B2\n"},
        {u"A", u"B/B2", after, true, "B+\n  B1+\n    B1a\n  B2\n  A\nC\n"},
        {u"B/B1/B1a", u"A", before, true, "B1a\nA\nB+\n  B1\n  B2\nC\n"},
        {u"A", u"B", after, true, "B+\n  A\n  B1+\n    B1a\n  B2\nC\n"},  // below an open entry: its first child
        {u"B", u"A", after, true, nullptr},                               // where it is already
        {u"B", u"C", before, true, nullptr},
        {u"B", u"B", after, true, nullptr},
        {u"B/B1", u"B/B1/B1a", before, true, nullptr},  // inside its own branch
        {u"A", u"", before, true, nullptr},             // beside the root
        {u"A", u"C", after, false, nullptr},            // outside the tree
    };
    for (const CCase& c : cases) {
        // Each case starts from a new tree, since a successful drop would change the paths the
        // later cases use.
        CPlainItemTree tree;
        FillSample(tree);
        const HTREEITEM hTarget = c.pszTarget ? ::At(tree, c.pszTarget) : nullptr;
        // The place is passed on as given; finding it from the pointer is DropPlaceAt's work,
        // tested separately.
        const HTREEITEM hMoved = DropBranchAt(tree, ::At(tree, c.pszDragged), hTarget, c.place, c.bOverTree);
        const std::string strCase = Utf16ToUtf8(c.pszDragged) + " at " + std::to_string(static_cast<int>(c.place)) +
                                    " of " + (c.pszTarget ? Utf16ToUtf8(c.pszTarget) : "nothing");
        // Null must mean that nothing moved, so the result and the text are checked against the
        // same column.
        EXPECT_EQ(hMoved != nullptr, c.pszExpected != nullptr) << strCase;
        EXPECT_EQ(tree.Text(), c.pszExpected ? c.pszExpected : pszUnchanged) << strCase;
        if (hMoved) {
            EXPECT_EQ(tree.GetSelection(), hMoved) << strCase;
        }
    }
}

// With rows 20 high, a quarter is 5: 0 to 4 means before, 5 to 14 onto, and 15 to 19 after. The
// root has no siblings, so its whole row means onto.
TEST_F(CPropertiesDlgTree, TheRowsOuterQuartersMeanBesideAndTheRootTakesAllOntoItself)
{
    struct CCase {
        const char16_t* pszTarget;  // empty: the root
        int nY;
        EDropPlace expected;
    };
    const CCase cases[] = {
        {u"B", 0, EDropPlace::before}, {u"B", 4, EDropPlace::before}, {u"B", 5, EDropPlace::onto},
        {u"B", 14, EDropPlace::onto},  {u"B", 15, EDropPlace::after}, {u"B", 19, EDropPlace::after},
        {u"", 0, EDropPlace::onto},    {u"", 19, EDropPlace::onto},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(DropPlaceAt(m_tree, At(c.pszTarget), c.nY, 20), c.expected)
            << Utf16ToUtf8(c.pszTarget) << " " << c.nY;
}

// The result is -1 for up, 1 for down and 0 for none. With a margin of 16 and a height of 200,
// scrolling up ends at 15 and scrolling down starts at 184; positions outside the window scroll as
// well. In a window only 10 high the margins would overlap, so each half takes one direction.
TEST(CPropertiesDlgDragScroll, ScrollsNearTheTopOrBottomEdgeOnly)
{
    struct CCase {
        int nY, nHeight, nExpected;
    };
    const CCase cases[] = {
        {-5, 200, -1}, {0, 200, -1},  {15, 200, -1}, {16, 200, 0}, {183, 200, 0},
        {184, 200, 1}, {199, 200, 1}, {250, 200, 1}, {4, 10, -1},  {5, 10, 1},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(DragScrollStep(c.nY, c.nHeight, 16), c.nExpected) << c.nY << " of " << c.nHeight;
}

TEST_F(CPropertiesDlgTree, TheRootCannotBeDragged)
{
    EXPECT_FALSE(CanDrag(m_tree, m_tree.GetRoot()));
    EXPECT_FALSE(CanDrag(m_tree, nullptr));
    EXPECT_TRUE(CanDrag(m_tree, At(u"B/B1")));
    // The drop has to refuse the root by itself too, and not rely on the caller having asked
    // CanDrag first.
    EXPECT_EQ(DropBranch(m_tree, m_tree.GetRoot(), At(u"A"), true), nullptr);
}

TEST_F(CPropertiesDlgTree, MoveBranchIsItsOwnParentOrHasNoTarget)
{
    // Unlike a drop onto itself, which gives null, moving an entry into itself hands back the
    // entry unchanged. Null is left for a missing entry or target.
    EXPECT_EQ(MoveBranch(m_tree, At(u"A"), At(u"A"), CTreePosition::Last(), false), At(u"A"));
    EXPECT_EQ(MoveBranch(m_tree, At(u"A"), nullptr, CTreePosition::Last(), false), nullptr);
    EXPECT_EQ(MoveBranch(m_tree, nullptr, At(u"A"), CTreePosition::Last(), false), nullptr);
}

TEST_F(CPropertiesDlgTree, AMoveRecreatesOnlyTheMovedBranch)
{
    // Many siblings around; moving B's branch makes exactly its four entries again.
    for (int i = 0; i < 500; ++i)
        InsertBranch(m_tree, At(u"A"), MakeTreeItem(u"filler", {MakeTreeItem(u"x")}));
    // Taken after the fillers are in, so the difference counts the move alone.
    const size_t nBefore = m_tree.InsertedCount();
    Select(u"B");
    ASSERT_NE(MoveUp(m_tree), nullptr);
    // The four are B, B1, B1a and B2. Moving A down past B would look the same but recreate more
    // than a thousand entries.
    EXPECT_EQ(m_tree.InsertedCount() - nBefore, 4u);
}

TEST(CPropertiesDlgDepth, NoMoveNestsDeeperThanAProjectLoads)
{
    // A chain as deep as a project may nest, and a leaf beside it.
    CMenuItem chain = MakeTreeItem(u"L1");
    CMenuItem* pDeepest = &chain;
    // L1 is the first level, so starting at 2 makes the chain exactly g_nMaxMenuDepth long. The
    // pointer to the newest child stays valid because each list gets a single element.
    for (int nLevel = 2; nLevel <= g_nMaxMenuDepth; ++nLevel)
        pDeepest = &pDeepest->m_Children.emplace_back(MakeTreeItem(u"L"));
    CPlainItemTree tree;
    InsertBranch(tree, tree.GetRoot(), chain);
    const HTREEITEM hLeaf = InsertBranch(tree, tree.GetRoot(), MakeTreeItem(u"Leaf"));

    HTREEITEM hDeepest = tree.GetFirstChild(tree.GetRoot());
    while (tree.GetFirstChild(hDeepest))
        hDeepest = tree.GetFirstChild(hDeepest);
    // The leaf would come one level below the limit, so the drop is refused and the tree stays as
    // it was, which keeps both handles usable for the next line.
    EXPECT_EQ(DropBranch(tree, hLeaf, hDeepest, true), nullptr);
    // One level higher the leaf ends up exactly at the limit, which is allowed.
    EXPECT_NE(DropBranch(tree, hLeaf, tree.GetParent(hDeepest), true), nullptr);

    std::vector<CMenuItem> items;
    CollectBranch(tree, tree.GetRoot(), items);
    // Only the chain is left at the top, because the leaf now lies inside it; collecting also has
    // to manage the full depth.
    ASSERT_EQ(items.size(), 1u);
}

TEST_F(CPropertiesDlgTree, TakingAndStoringTheTreeGiveWhatCollectingGives)
{
    // Departs from the defaults in one flag and one string, so that a walk that lost either would
    // give other bytes.
    m_tree.SetExpanded(At(u"B/B1"), false);
    m_tree.GetData(At(u"C")).m_strTarget = u"_blank";
    // Collected before TakeBranch runs, as the reference for both comparisons.
    const std::vector<CMenuItem> collected = Collect();

    // Writing straight from the tree must give the same bytes as collecting the items first and
    // converting them.
    EXPECT_EQ(StoreClipboardTree(m_tree, m_tree.GetRoot()), StoreClipboardItems(ToClipboardItems(collected)));

    std::vector<CMenuItem> taken;
    TakeBranch(m_tree, m_tree.GetRoot(), taken);
    std::vector<uint8_t> takenBytes, collectedBytes;
    CArchive takenArchive(takenBytes), collectedArchive(collectedBytes);
    CMenuItem::SerializeList(takenArchive, taken);
    CMenuItem::SerializeList(collectedArchive, const_cast<std::vector<CMenuItem>&>(collected));
    // Both archives are flushed before their bytes are compared, so neither side is short of its
    // end.
    takenArchive.Flush();
    collectedArchive.Flush();
    EXPECT_EQ(takenBytes, collectedBytes);
    EXPECT_EQ(m_tree.Text(), "A\nB+\n  B1\n    B1a\n  B2\nC\n");  // the labels stay
}

namespace {

// Turns a menu into its stored bytes, so that one comparison covers the fields, flags and order at
// every depth. The list is passed by value because SerializeList wants one it may change.
std::vector<uint8_t> BlockBytes(std::vector<CMenuItem> items)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    CMenuItem::SerializeList(ar, items);
    ar.Flush();
    return bytes;
}

}  // namespace

// The walks ask for children some places ahead of where they are: levels shorter, as long and
// longer than that window must still come back whole and in order.
TEST(CPropertiesDlgWideLevels, EveryWalkGivesBackEachLevelWholeAndInOrder)
{
    std::vector<CMenuItem> menu;
    for (const int nChildren : {0, 1, 11, 12, 13, 15, 16, 17, 40}) {
        std::vector<CMenuItem> children;
        // Captions such as "12.3" name the level's width and the position, so lost, doubled or
        // swapped children cannot go unnoticed. The open state alternates to catch a flag that
        // slipped to a neighbour.
        for (int i = 0; i < nChildren; ++i)
            children.push_back(
                MakeTreeItem(Utf8ToUtf16(std::to_string(nChildren) + "." + std::to_string(i)).c_str(), {}, i % 2));
        menu.push_back(MakeTreeItem(Utf8ToUtf16("Level" + std::to_string(nChildren)).c_str(), std::move(children)));
    }
    CPlainItemTree tree;
    for (const CMenuItem& item : menu)
        InsertBranch(tree, tree.GetRoot(), item);

    std::vector<CMenuItem> collected;
    CollectBranch(tree, tree.GetRoot(), collected);
    EXPECT_EQ(BlockBytes(collected), BlockBytes(menu));
    EXPECT_EQ(StoreClipboardTree(tree, tree.GetRoot()), StoreClipboardItems(ToClipboardItems(menu)));
    std::vector<CMenuItem> taken;
    // Comes last because taking may empty the item data in the tree, and the two walks above still
    // need it.
    TakeBranch(tree, tree.GetRoot(), taken);
    EXPECT_EQ(BlockBytes(taken), BlockBytes(menu));
}
