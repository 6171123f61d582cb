#include "editor/logic/MenuTreeSteps.h"

#include "editor/logic/MenuTreeEditing.h"

#include <algorithm>
#include <utility>

namespace {

// The place before the child nIndex of hParent, as an insert position.
CTreePosition PositionAt(const CItemTree& tree, HTREEITEM hParent, int nIndex)
{
    if (nIndex <= 0)
        return CTreePosition::First();
    return CTreePosition::After(tree.GetChild(hParent, nIndex - 1));
}

HTREEITEM InsertBranchAt(CItemTree& tree, const CTreePath& path, const CMenuItem& item)
{
    const HTREEITEM hParent = EntryAt(tree, CTreePath(path.begin(), path.end() - 1));
    const HTREEITEM hEntry = tree.InsertEntry(hParent, PositionAt(tree, hParent, path.back()), item.m_strText, item);
    for (const CMenuItem& child : item.m_Children)
        InsertBranch(tree, hEntry, child);
    tree.SetExpanded(hEntry, item.m_bExpanded != 0);
    return hEntry;
}

// Selects hEntry, or, when one of its ancestors is closed, the outermost closed one: selecting a
// hidden entry would open its ancestors, and a step must leave them as it found them.
void SelectShown(CItemTree& tree, HTREEITEM hEntry)
{
    HTREEITEM hShown = hEntry;
    for (HTREEITEM h = tree.GetParent(hEntry); h && tree.GetParent(h); h = tree.GetParent(h))
        if (!tree.IsExpanded(h))
            hShown = h;
    tree.Select(hShown);
}

// Moves the entry at the place from so that it stands at the place to, where to is read in the
// tree without the moved entry: its parent is no descendant of the entry, so a place seen before or
// after the move names the same parent. Returns the entry at its new place.
HTREEITEM MoveToPlace(CItemTree& tree, const CTreePath& from, const CTreePath& to)
{
    const HTREEITEM hEntry = EntryAt(tree, from);
    const HTREEITEM hOldParent = tree.GetParent(hEntry);
    const int nOldIndex = from.back();
    // Indexes past the entry among its own siblings are one further on while it is still there.
    auto childWithout = [&](HTREEITEM hParent, int nIndex) {
        return tree.GetChild(hParent, hParent == hOldParent && nIndex >= nOldIndex ? nIndex + 1 : nIndex);
    };
    HTREEITEM hNewParent = tree.GetRoot();
    for (size_t i = 0; i + 1 < to.size(); ++i)
        hNewParent = childWithout(hNewParent, to[i]);
    const int nIndex = to.back();
    const CTreePosition position =
        nIndex == 0 ? CTreePosition::First() : CTreePosition::After(childWithout(hNewParent, nIndex - 1));
    return MoveBranch(tree, hEntry, hNewParent, position, false);
}

class CBranchStep : public CUndoStep {
public:
    // bInserted: the step put the branch in; otherwise it took it out. bParentWasOpen: whether the
    // parent was open before an insert, which opens it.
    CBranchStep(CItemTree& tree, CTreePath path, CMenuItem branch, bool bInserted, bool bParentWasOpen)
        : m_Tree(tree),
          m_Path(std::move(path)),
          m_Branch(std::move(branch)),
          m_bInserted(bInserted),
          m_bParentWasOpen(bParentWasOpen)
    {
    }
    void Undo() override { Apply(!m_bInserted); }
    void Redo() override { Apply(m_bInserted); }

private:
    void Apply(bool bInsert)
    {
        if (bInsert) {
            const HTREEITEM hEntry = InsertBranchAt(m_Tree, m_Path, m_Branch);
            if (m_bInserted)
                m_Tree.SetExpanded(m_Tree.GetParent(hEntry), true);
            SelectShown(m_Tree, hEntry);
            return;
        }
        const HTREEITEM hEntry = EntryAt(m_Tree, m_Path);
        const HTREEITEM hParent = m_Tree.GetParent(hEntry);
        m_Tree.DeleteEntry(hEntry);
        if (m_bInserted && hParent != m_Tree.GetRoot())
            m_Tree.SetExpanded(hParent, m_bParentWasOpen);
        SelectShown(m_Tree, hParent);
    }

    CItemTree& m_Tree;
    CTreePath m_Path;
    CMenuItem m_Branch;
    bool m_bInserted;
    bool m_bParentWasOpen;
};

class CDataStep : public CUndoStep {
public:
    CDataStep(CItemTree& tree, CTreePath path, CMenuItem before, CMenuItem after)
        : m_Tree(tree), m_Path(std::move(path)), m_Before(std::move(before)), m_After(std::move(after))
    {
    }
    void Undo() override { Apply(m_Before); }
    void Redo() override { Apply(m_After); }

private:
    void Apply(const CMenuItem& data)
    {
        const HTREEITEM hEntry = EntryAt(m_Tree, m_Path);
        CMenuItem& target = m_Tree.GetData(hEntry);
        target.m_strText = data.m_strText;
        target.m_strURL = data.m_strURL;
        target.m_strTarget = data.m_strTarget;
        target.m_strIcon = data.m_strIcon;
        target.m_strName = data.m_strName;
        m_Tree.SetLabel(hEntry, data.m_strText);
        SelectShown(m_Tree, hEntry);
    }

    CItemTree& m_Tree;
    CTreePath m_Path;
    CMenuItem m_Before;
    CMenuItem m_After;
};

class CMoveStep : public CUndoStep {
public:
    // bParentWasOpen, bParentIsOpen: the new parent before and after the move, which may open it.
    CMoveStep(CItemTree& tree, CTreePath from, CTreePath to, bool bParentWasOpen, bool bParentIsOpen)
        : m_Tree(tree),
          m_From(std::move(from)),
          m_To(std::move(to)),
          m_bParentWasOpen(bParentWasOpen),
          m_bParentIsOpen(bParentIsOpen)
    {
    }
    void Undo() override
    {
        // Closed first, while the entry still holds it open as a parent.
        SetParentOpen(EntryAt(m_Tree, m_To), m_bParentWasOpen);
        SelectShown(m_Tree, MoveToPlace(m_Tree, m_To, m_From));
    }
    void Redo() override
    {
        const HTREEITEM hMoved = MoveToPlace(m_Tree, m_From, m_To);
        SetParentOpen(hMoved, m_bParentIsOpen);
        SelectShown(m_Tree, hMoved);
    }

private:
    void SetParentOpen(HTREEITEM hEntry, bool bOpen)
    {
        const HTREEITEM hParent = m_Tree.GetParent(hEntry);
        if (hParent != m_Tree.GetRoot())
            m_Tree.SetExpanded(hParent, bOpen);
    }

    CItemTree& m_Tree;
    CTreePath m_From;
    CTreePath m_To;
    bool m_bParentWasOpen;
    bool m_bParentIsOpen;
};

// Undone and redone alike: the menu in the tree and the one the step keeps change places. The
// step keeps only one menu, and moves the strings of the entries that go instead of copying them.
class CMenuStep : public CUndoStep {
public:
    CMenuStep(CItemTree& tree, std::vector<CMenuItem> other) : m_Tree(tree), m_Other(std::move(other)) {}
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }

private:
    void Swap()
    {
        std::vector<CMenuItem> shown;
        TakeBranch(m_Tree, m_Tree.GetRoot(), shown);
        ReplaceMenu(m_Tree, m_Other);
        m_Other = std::move(shown);
        const HTREEITEM hFirst = m_Tree.GetFirstChild(m_Tree.GetRoot());
        SelectShown(m_Tree, hFirst ? hFirst : m_Tree.GetRoot());
    }

    CItemTree& m_Tree;
    std::vector<CMenuItem> m_Other;
};

}  // namespace

CTreePath PathOf(const CItemTree& tree, HTREEITEM hEntry)
{
    CTreePath path;
    for (HTREEITEM h = hEntry; h && tree.GetParent(h); h = tree.GetParent(h))
        path.push_back(tree.GetIndex(h));
    std::reverse(path.begin(), path.end());
    return path;
}

HTREEITEM EntryAt(const CItemTree& tree, const CTreePath& path)
{
    HTREEITEM hEntry = tree.GetRoot();
    for (const int nIndex : path) {
        if (!hEntry || nIndex < 0 || nIndex >= tree.GetChildCount(hEntry))
            return nullptr;
        hEntry = tree.GetChild(hEntry, nIndex);
    }
    return hEntry;
}

CMenuItem CollectEntry(const CItemTree& tree, HTREEITEM hEntry)
{
    CMenuItem item(tree.GetData(hEntry));
    item.m_bExpanded = tree.IsExpanded(hEntry) ? 1 : 0;
    CollectBranch(tree, hEntry, item.m_Children);
    return item;
}

void ReplaceMenu(CItemTree& tree, const std::vector<CMenuItem>& items)
{
    const HTREEITEM hRoot = tree.GetRoot();
    // From the last: no sibling moves up for each one taken away.
    for (int i = tree.GetChildCount(hRoot); i-- > 0;)
        tree.DeleteEntry(tree.GetChild(hRoot, i));
    for (const CMenuItem& item : items)
        InsertBranch(tree, hRoot, item);
    tree.SetExpanded(hRoot, true);
}

std::unique_ptr<CUndoStep> MakeInsertStep(CItemTree& tree, HTREEITEM hInserted, bool bParentWasOpen)
{
    return std::make_unique<CBranchStep>(tree, PathOf(tree, hInserted), CollectEntry(tree, hInserted), true,
                                         bParentWasOpen);
}

std::unique_ptr<CUndoStep> MakeDeleteStep(CItemTree& tree, HTREEITEM hDoomed)
{
    return std::make_unique<CBranchStep>(tree, PathOf(tree, hDoomed), CollectEntry(tree, hDoomed), false, true);
}

std::unique_ptr<CUndoStep> MakeDataStep(CItemTree& tree, HTREEITEM hEdited, CMenuItem before)
{
    return std::make_unique<CDataStep>(tree, PathOf(tree, hEdited), std::move(before),
                                       CMenuItem(tree.GetData(hEdited)));
}

CMoveStart::CMoveStart(const CItemTree& tree, HTREEITEM hEntry, HTREEITEM hTarget) : m_From(PathOf(tree, hEntry))
{
    // Every entry the move may make its parent: the moves' targets and, for a drop, the entry under
    // the pointer and its parent.
    const HTREEITEM hParent = tree.GetParent(hEntry);
    for (const HTREEITEM h : {hParent, hParent ? tree.GetParent(hParent) : nullptr, tree.GetPrevSibling(hEntry),
                              hTarget, hTarget ? tree.GetParent(hTarget) : nullptr})
        if (h)
            m_Candidates.emplace_back(h, tree.IsExpanded(h));
}

std::unique_ptr<CUndoStep> CMoveStart::Finish(CItemTree& tree, HTREEITEM hMoved) const
{
    const HTREEITEM hParent = tree.GetParent(hMoved);
    bool bParentWasOpen = tree.IsExpanded(hParent);
    for (const auto& [hCandidate, bOpen] : m_Candidates)
        if (hCandidate == hParent)
            bParentWasOpen = bOpen;
    return std::make_unique<CMoveStep>(tree, m_From, PathOf(tree, hMoved), bParentWasOpen, tree.IsExpanded(hParent));
}

std::unique_ptr<CUndoStep> MakeMenuStep(CItemTree& tree, std::vector<CMenuItem> before)
{
    return std::make_unique<CMenuStep>(tree, std::move(before));
}
