// Undo and redo of the menu items page's edits over a tree without a window: each edit undone gives
// back the menu as it was (order, every field, expanded states), redone the menu as the edit left it.
#include "editor/logic/EditHistory.h"
#include "editor/logic/MenuTreeEditing.h"
#include "editor/logic/MenuTreeSteps.h"
#include "tests/support/PlainItemTree.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A, B (with B1 holding B1a, and B2; B1 closed), C.
void FillSample(CPlainItemTree& tree)
{
    // Only B1 is passed the 0 that closes it. That closed entry matters to several cases below,
    // since an edit inside it may open it and the undo must close it again.
    ReplaceMenu(tree, {MakeTreeItem(u"A"),
                       MakeTreeItem(u"B", {MakeTreeItem(u"B1", {MakeTreeItem(u"B1a")}, 0), MakeTreeItem(u"B2")}),
                       MakeTreeItem(u"C")});
}

// Everything OK would store: the tree's items as a settings block stores them.
std::vector<uint8_t> Stored(const CItemTree& tree)
{
    // Comparing these bytes compares all stored fields and the nesting at once, so the tests need
    // no field-by-field checks.
    std::vector<CMenuItem> items;
    CollectBranch(tree, tree.GetRoot(), items);
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    CMenuItem::SerializeList(ar, items);
    // The bytes are returned while the archive still exists, so it has to be flushed here rather
    // than at the end of its scope.
    ar.Flush();
    return bytes;
}

// Turns a path such as B/B1 into a handle; the empty path stands for the root. A missing entry is
// only reported as a failure, because ASSERT macros cannot be used in a function that returns a
// value. The caller then carries on with the null handle.
HTREEITEM At(const CPlainItemTree& tree, const char16_t* pszPath)
{
    const HTREEITEM h = tree.Find(pszPath);
    EXPECT_NE(h, nullptr) << "no entry " << Utf16ToUtf8(pszPath);
    return h;
}

// Builds an edit that runs later on whichever tree and history it is given. The move functions
// take the tree alone and work on its selection, so the entry is selected first.
std::function<void(CPlainItemTree&, CEditHistory&)> Move(const char16_t* pszPath, HTREEITEM (*pfnMove)(CItemTree&))
{
    return [=](CPlainItemTree& tree, CEditHistory& history) {
        tree.Select(At(tree, pszPath));
        // The start has to be taken while the entry is still at its old place; after the move that
        // place can no longer be read from the tree.
        const CMoveStart start(tree, tree.GetSelection());
        // The step is finished with the handle the move returns, not with the one selected before.
        const HTREEITEM hMoved = pfnMove(tree);
        // A failed assertion leaves only this lambda, so nothing is recorded and the calling test
        // goes on.
        ASSERT_NE(hMoved, nullptr);
        history.Record(start.Finish(tree, hMoved));
    };
}

// Like Move, but the dragged entry and the target are given by path and the selection is not set
// first. Both paths are looked up before the drop and so name places in the tree as it was.
std::function<void(CPlainItemTree&, CEditHistory&)> Drop(const char16_t* pszDragged, const char16_t* pszTarget,
                                                         EDropPlace place)
{
    return [=](CPlainItemTree& tree, CEditHistory& history) {
        const HTREEITEM hDragged = At(tree, pszDragged);
        // Here the start is told the target as well as the dragged entry, again before anything
        // moves.
        const CMoveStart start(tree, hDragged, At(tree, pszTarget));
        const HTREEITEM hMoved = DropBranchAt(tree, hDragged, At(tree, pszTarget), place, true);
        ASSERT_NE(hMoved, nullptr);
        history.Record(start.Finish(tree, hMoved));
    };
}

}  // namespace

TEST(MenuTreeSteps, EachEditUndoneGivesBackTheMenuAndRedoneTheEdit)
{
    struct CCase {
        const char* pszName;
        std::function<void(CPlainItemTree&, CEditHistory&)> edit;
        const char16_t* pszSelectedAfterUndo;  // empty: the root
    };
    const CCase cases[] = {
        {"add",
         [](CPlainItemTree& tree, CEditHistory& history) {
             const HTREEITEM hAdded =
                 tree.InsertEntry(At(tree, u"B/B1"), CTreePosition::Last(), u"New", MakeTreeItem(u"New"));
             // B1 was closed before the entry was added and is open afterwards. Undo must
             // therefore take out the new entry and also close B1, or the comparison with the
             // original text fails.
             tree.SetExpanded(At(tree, u"B/B1"), true);
             history.Record(MakeInsertStep(tree, hAdded, false));
         },
         u"B/B1"},
        {"delete",
         [](CPlainItemTree& tree, CEditHistory& history) {
             tree.Select(At(tree, u"B"));
             // The step is made while the branch still exists, since it has to bring the branch
             // back. It is held locally and goes into the history only once the deletion has
             // succeeded.
             std::unique_ptr<CUndoStep> pStep = MakeDeleteStep(tree, tree.GetSelection());
             ASSERT_TRUE(DeleteSelection(tree));
             history.Record(std::move(pStep));
         },
         u"B"},
        {"edit",
         [](CPlainItemTree& tree, CEditHistory& history) {
             const HTREEITEM hEdited = At(tree, u"B/B2");
             // The next line overwrites the item in place, so the old fields must be copied first.
             // The copy is then moved into the step.
             CMenuItem before(tree.GetData(hEdited));
             tree.GetData(hEdited) = MakeTreeItem(u"Renamed");
             tree.GetData(hEdited).m_strIcon = u"star";
             // The label is set separately from the item's data, so the edit changes both and undo
             // has to restore both.
             tree.SetLabel(hEdited, u"Renamed");
             history.Record(MakeDataStep(tree, hEdited, std::move(before)));
         },
         u"B/B2"},
        {"move up", Move(u"B", &MoveUp), u"B"},
        {"move down", Move(u"A", &MoveDown), u"A"},
        {"move down within a level", Move(u"B/B1", &MoveDown), u"B/B1"},
        {"indent", Move(u"C", &Indent), u"C"},
        {"outdent", Move(u"B/B1", &Outdent), u"B/B1"},
        {"drop onto the root", Drop(u"B/B1/B1a", u"", EDropPlace::onto), u"B/B1"},  // B1a is hidden in B1
        {"drop onto a later entry", Drop(u"A", u"C", EDropPlace::onto), u"A"},
        {"drop before an earlier entry", Drop(u"C", u"B/B1", EDropPlace::before), u"C"},
        {"drop after an earlier entry", Drop(u"B/B2", u"A", EDropPlace::after), u"B/B2"},
        {"drop below an open entry", Drop(u"C", u"B", EDropPlace::after), u"C"},
        {"paste",
         [](CPlainItemTree& tree, CEditHistory& history) {
             std::vector<CMenuItem> before;
             // The old menu is gathered before ReplaceMenu puts the new one in its place; the step
             // for a paste holds the whole menu rather than one branch.
             TakeBranch(tree, tree.GetRoot(), before);
             ReplaceMenu(tree, {MakeTreeItem(u"P", {MakeTreeItem(u"Q")}, 0)});
             history.Record(MakeMenuStep(tree, std::move(before)));
         },
         u"A"},
    };
    for (const CCase& c : cases) {
        // A fresh tree and history for each case keep one edit from affecting the next.
        CPlainItemTree tree;
        FillSample(tree);
        const std::vector<uint8_t> original = Stored(tree);
        const std::string strOriginal = tree.Text();
        CEditHistory history;
        c.edit(tree, history);
        const std::vector<uint8_t> edited = Stored(tree);
        const std::string strEdited = tree.Text();
        // Guards against an edit that does nothing, for which the comparisons after undo and redo
        // would pass without proving anything.
        ASSERT_NE(edited, original) << c.pszName;
        ASSERT_TRUE(history.HasChanges()) << c.pszName;

        // The second round undoes a change that was made by redo, not by the edit itself. It fails
        // if a step uses up its data the first time or holds on to an entry that has since been
        // recreated.
        for (int nRound = 0; nRound < 2; ++nRound) {
            history.Undo();
            EXPECT_EQ(Stored(tree), original) << c.pszName;
            EXPECT_EQ(tree.Text(), strOriginal) << c.pszName;
            // The path is looked up after the undo and so names a place in the original menu: the
            // indented C is expected at C again, not at B/C.
            EXPECT_EQ(tree.GetSelection(), At(tree, c.pszSelectedAfterUndo)) << c.pszName;
            EXPECT_FALSE(history.HasChanges()) << c.pszName;
            history.Redo();
            EXPECT_EQ(Stored(tree), edited) << c.pszName;
            EXPECT_EQ(tree.Text(), strEdited) << c.pszName;
        }
    }
}

TEST(MenuTreeSteps, ASeriesOfEditsUndoesStepByStepBackToTheStart)
{
    CPlainItemTree tree;
    FillSample(tree);
    CEditHistory history;
    // states[0] is the untouched menu and states[n] the menu after the nth edit, so five edits
    // give six states.
    std::vector<std::vector<uint8_t>> states = {Stored(tree)};
    // The order matters, because each path names a place left by the edits before it: B/C exists
    // only once C is indented, and B1 is a top-level target only once it is outdented.
    for (const auto& edit : {Move(u"C", &Indent), Move(u"B/C", &MoveUp), Drop(u"A", u"B/B1", EDropPlace::onto),
                             Move(u"B/B1", &Outdent), Drop(u"B/B2", u"B1", EDropPlace::before)}) {
        edit(tree, history);
        states.push_back(Stored(tree));
    }
    // The decrement in the condition skips the last state, which the tree already shows: with six
    // states the body runs for n from 4 down to 0.
    for (size_t n = states.size() - 1; n-- > 0;) {
        history.Undo();
        EXPECT_EQ(Stored(tree), states[n]) << "after undoing to state " << n;
    }
    EXPECT_FALSE(history.CanUndo());
    history.Undo();  // nothing left: nothing happens
    EXPECT_EQ(Stored(tree), states[0]);
    for (size_t n = 1; n < states.size(); ++n) {
        history.Redo();
        EXPECT_EQ(Stored(tree), states[n]) << "after redoing to state " << n;
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST(MenuTreeSteps, AnEditAfterUndoDropsWhatWasUndone)
{
    CPlainItemTree tree;
    FillSample(tree);
    CEditHistory history;
    // The order goes from A, B, C to A, C, B and then to C, A, B. The undo returns to A, C, B, so
    // the indent that follows puts B below C.
    Move(u"C", &MoveUp)(tree, history);
    Move(u"A", &MoveDown)(tree, history);
    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    Move(u"B", &Indent)(tree, history);
    EXPECT_FALSE(history.CanRedo());
    // Two undos reach the start: one for the indent, one for moving C up. The undone move of A is
    // no longer in the history.
    history.Undo();
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.HasChanges());
    // Two spaces stand for each level and the plus marks an open entry with children, so B1
    // without a plus is closed again.
    EXPECT_EQ(tree.Text(), "A\nB+\n  B1\n    B1a\n  B2\nC\n");
}

TEST(MenuTreeSteps, PlacesNameEntriesByTheirIndexesFromTheRoot)
{
    CPlainItemTree tree;
    FillSample(tree);
    EXPECT_EQ(PathOf(tree, tree.GetRoot()), CTreePath{});
    // B is the second top-level entry, B1 its first child and B1a the first child of that, counted
    // from 0.
    EXPECT_EQ(PathOf(tree, At(tree, u"B/B1/B1a")), (CTreePath{1, 0, 0}));
    EXPECT_EQ(EntryAt(tree, CTreePath{1, 1}), At(tree, u"B/B2"));
    // Paths that lead nowhere give null: 3 is one past the last of three entries, A has no
    // children, and an index may be negative.
    EXPECT_EQ(EntryAt(tree, CTreePath{3}), nullptr);
    EXPECT_EQ(EntryAt(tree, CTreePath{0, 0}), nullptr);
    EXPECT_EQ(EntryAt(tree, CTreePath{-1}), nullptr);
}
