#pragma once
// The menu items page's edits as undo steps over its tree. Every move re-creates entries, so a step
// finds its entries by their places (the child indexes from the root down), never by handle. Each
// step, done or undone, selects the entry it acted on (or its outermost closed ancestor), and
// gives back the expanded state of the parent that the edit opened.
//
//     const CMoveStart start(tree, tree.GetSelection());
//     if (const HTREEITEM hMoved = MoveUp(tree))
//         history.Record(start.Finish(tree, hMoved));

#include "editor/logic/EditHistory.h"
#include "editor/logic/ItemTree.h"
#include "model/MenuItem.h"

#include <memory>
#include <utility>
#include <vector>

// An entry's place: its index at each level below the root; empty for the root.
using CTreePath = std::vector<int>;

CTreePath PathOf(const CItemTree& tree, HTREEITEM hEntry);
// The entry at a place, or null when the tree has none there.
HTREEITEM EntryAt(const CItemTree& tree, const CTreePath& path);

// The entry with its subtree and expanded states, as OK would collect it.
CMenuItem CollectEntry(const CItemTree& tree, HTREEITEM hEntry);

// Replaces every item below the root by items (each entry expanded as its flag says) and opens the
// root.
void ReplaceMenu(CItemTree& tree, const std::vector<CMenuItem>& items);

// After hInserted was inserted with its subtree (Add), which opened its parent.
std::unique_ptr<CUndoStep> MakeInsertStep(CItemTree& tree, HTREEITEM hInserted, bool bParentWasOpen);
// Before hDoomed is deleted with its subtree.
std::unique_ptr<CUndoStep> MakeDeleteStep(CItemTree& tree, HTREEITEM hDoomed);
// After hEdited's data and label were changed; before holds its five strings as they were.
std::unique_ptr<CUndoStep> MakeDataStep(CItemTree& tree, HTREEITEM hEdited, CMenuItem before);
// After the whole menu was replaced (Paste): before is the menu as it was.
std::unique_ptr<CUndoStep> MakeMenuStep(CItemTree& tree, std::vector<CMenuItem> before);

// A move (a move button, an indent or a drop), taken before it: the entry's place, and whether each
// entry that may become its parent was open (selecting the moved entry opens its new parent).
class CMoveStart {
public:
    // hTarget: for a drop, the entry under the pointer.
    explicit CMoveStart(const CItemTree& tree, HTREEITEM hEntry, HTREEITEM hTarget = nullptr);
    // After the entry moved to hMoved: the step of the move.
    std::unique_ptr<CUndoStep> Finish(CItemTree& tree, HTREEITEM hMoved) const;

private:
    CTreePath m_From;
    std::vector<std::pair<HTREEITEM, bool>> m_Candidates;
};
