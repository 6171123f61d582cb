#include "editor/logic/MenuTreeEditing.h"

#include "boundary/Archive.h"
#include "model/BlockFormat.h"
#include "platform/WideString.h"

#include <algorithm>
#include <set>

namespace {

// Item entries are one level below the root: a top-level item has depth 1.
int DepthOf(const CItemTree& tree, HTREEITEM hEntry)
{
    int nDepth = 0;
    for (HTREEITEM h = tree.GetParent(hEntry); h; h = tree.GetParent(h))
        ++nDepth;
    return nDepth;
}

// Levels of hEntry's branch: 1 for a leaf.
int BranchHeight(const CItemTree& tree, HTREEITEM hEntry)
{
    int nHeight = 0;
    const int nChildren = tree.GetChildCount(hEntry);
    for (int i = 0; i < nChildren; ++i)
        nHeight = std::max(nHeight, BranchHeight(tree, tree.GetChild(hEntry, i)));
    return nHeight + 1;
}

HTREEITEM CopyBranch(CItemTree& tree, HTREEITEM hSource, HTREEITEM hNewParent, CTreePosition position)
{
    const HTREEITEM hCopy = tree.InsertEntry(hNewParent, position, tree.GetLabel(hSource), tree.GetData(hSource));
    const int nChildren = tree.GetChildCount(hSource);
    for (int i = 0; i < nChildren; ++i)
        CopyBranch(tree, tree.GetChild(hSource, i), hCopy, CTreePosition::Last());
    // After the children, as when filling: an entry opens only once it has some.
    tree.SetExpanded(hCopy, tree.IsExpanded(hSource));
    return hCopy;
}

// How far ahead, in siblings, a walk asks for an entry and for its texts; its window holds the
// handles between.
constexpr int g_nDataAhead = 12;
constexpr int g_nTextsAhead = 4;
constexpr int g_nWalkWindow = 16;
static_assert(g_nWalkWindow > g_nDataAhead && (g_nWalkWindow & (g_nWalkWindow - 1)) == 0,
              "the window is a power of two that holds the handles ahead");

// Fast path for bench/EditorBench.cpp: ok_over_walk (OK on 100,000 items, at most 2) and copy_over_store (at most 3).
// Walks one entry's children in order. Each handle is asked for once, some places ahead of the
// walk, with a hint to fetch that entry and, nearer, the texts it points to: the entries lie spread
// over the heap, and asking the control for a child is not free, so a walk over the whole tree
// would otherwise wait for each entry in turn.
class CChildWalk {
public:
    // bTexts: the walk reads the entries' texts too, not only moves their data.
    CChildWalk(const CItemTree& tree, HTREEITEM hParent, bool bTexts)
        : m_Tree(tree), m_hParent(hParent), m_nChildren(tree.GetChildCount(hParent)), m_bTexts(bTexts)
    {
        for (int i = 0; i < m_nChildren && i < g_nDataAhead; ++i)
            Fetch(i);
    }

    int Count() const { return m_nChildren; }

    // The next child; call it Count() times.
    HTREEITEM Next()
    {
        if (m_nNext + g_nDataAhead < m_nChildren)
            Fetch(m_nNext + g_nDataAhead);
        if (m_bTexts && m_nNext + g_nTextsAhead < m_nChildren)
            m_Tree.PrefetchTexts(Slot(m_nNext + g_nTextsAhead));
        return Slot(m_nNext++);
    }

private:
    HTREEITEM& Slot(int nIndex) { return m_ahWindow[nIndex & (g_nWalkWindow - 1)]; }
    void Fetch(int nIndex)
    {
        Slot(nIndex) = m_Tree.GetChild(m_hParent, nIndex);
        m_Tree.PrefetchData(Slot(nIndex));
    }

    const CItemTree& m_Tree;
    HTREEITEM m_hParent;
    int m_nChildren;
    bool m_bTexts;
    int m_nNext = 0;
    HTREEITEM m_ahWindow[g_nWalkWindow];
};

HTREEITEM SelectMoved(CItemTree& tree, HTREEITEM hMoved)
{
    if (hMoved)
        tree.Select(hMoved);
    return hMoved;
}

// The N of a label "Item<N>" without regard to case, N written as "%d" writes it; 0 for others.
int ItemNumberOf(std::u16string_view strLabel)
{
    const std::u16string strLower = MakeLower(strLabel);
    std::u16string_view strDigits(strLower);
    if (!strDigits.starts_with(u"item"))
        return 0;
    strDigits.remove_prefix(4);
    if (strDigits.empty() || strDigits.size() > 9 || strDigits[0] == u'0')
        return 0;
    int nNumber = 0;
    for (char16_t ch : strDigits) {
        if (ch < u'0' || ch > u'9')
            return 0;
        nNumber = nNumber * 10 + (ch - u'0');
    }
    return nNumber;
}

void CollectItemNumbers(const CItemTree& tree, HTREEITEM hEntry, std::set<int>& used)
{
    const int nChildren = tree.GetChildCount(hEntry);
    for (int i = 0; i < nChildren; ++i) {
        const HTREEITEM hChild = tree.GetChild(hEntry, i);
        if (const int nNumber = ItemNumberOf(tree.GetLabel(hChild)))
            used.insert(nNumber);
        CollectItemNumbers(tree, hChild, used);
    }
}

}  // namespace

HTREEITEM InsertBranch(CItemTree& tree, HTREEITEM hParent, const CMenuItem& item)
{
    const HTREEITEM hEntry = tree.InsertEntry(hParent, CTreePosition::Last(), item.m_strText, item);
    for (const CMenuItem& child : item.m_Children)
        InsertBranch(tree, hEntry, child);
    // After the children: an entry without children cannot open.
    tree.SetExpanded(hEntry, item.m_bExpanded != 0);
    return hEntry;
}

void CollectBranch(const CItemTree& tree, HTREEITEM hEntry, std::vector<CMenuItem>& target)
{
    CChildWalk walk(tree, hEntry, true);
    target.reserve(target.size() + static_cast<size_t>(walk.Count()));
    for (int i = 0; i < walk.Count(); ++i) {
        const HTREEITEM hChild = walk.Next();
        // Constructed from the entry's data, which hold no children: the strings are copied inline.
        CMenuItem& copy = target.emplace_back(tree.GetData(hChild));
        copy.m_bExpanded = tree.IsExpanded(hChild) ? 1 : 0;
        CollectBranch(tree, hChild, copy.m_Children);
    }
}

void TakeBranch(CItemTree& tree, HTREEITEM hEntry, std::vector<CMenuItem>& target)
{
    CChildWalk walk(tree, hEntry, false);
    target.reserve(target.size() + static_cast<size_t>(walk.Count()));
    for (int i = 0; i < walk.Count(); ++i) {
        const HTREEITEM hChild = walk.Next();
        CMenuItem& taken = target.emplace_back(std::move(tree.GetData(hChild)));
        taken.m_bExpanded = tree.IsExpanded(hChild) ? 1 : 0;
        TakeBranch(tree, hChild, taken.m_Children);
    }
}

namespace {

void StoreClipboardChildren(const CItemTree& tree, HTREEITEM hEntry, CArchive& ar)
{
    CChildWalk walk(tree, hEntry, true);
    ar.WriteCount(static_cast<uint64_t>(walk.Count()));
    for (int i = 0; i < walk.Count(); ++i) {
        const HTREEITEM hChild = walk.Next();
        WriteRecordFields<ERecordKind::clipboard>(ar, tree.GetData(hChild));
        StoreClipboardChildren(tree, hChild, ar);
    }
}

}  // namespace

std::vector<uint8_t> StoreClipboardTree(const CItemTree& tree, HTREEITEM hEntry)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    StoreClipboardChildren(tree, hEntry, ar);
    ar.Flush();
    return bytes;
}

std::u16string MakeUniqueName(const CItemTree& tree)
{
    // One walk gathers the numbers in use, instead of one walk for every number tried.
    std::set<int> used;
    CollectItemNumbers(tree, tree.GetRoot(), used);
    int nFree = 1;
    for (auto it = used.begin(); it != used.end() && *it == nFree; ++it)
        ++nFree;
    return u"Item" + FormatDecimal(nFree);
}

HTREEITEM MoveBranch(CItemTree& tree, HTREEITEM hSource, HTREEITEM hNewParent, CTreePosition position, bool bFront)
{
    if (!hSource || !hNewParent)
        return nullptr;
    if (hSource == hNewParent)
        return hSource;
    if (bFront && tree.GetParent(hSource) == hNewParent)
        position = CTreePosition::First();
    for (HTREEITEM h = hNewParent; h; h = tree.GetParent(h))
        if (h == hSource)
            return nullptr;
    // A project refuses to load a menu nested deeper than this, so no edit may make one.
    if (DepthOf(tree, hNewParent) + BranchHeight(tree, hSource) > g_nMaxMenuDepth)
        return nullptr;
    const HTREEITEM hMoved = CopyBranch(tree, hSource, hNewParent, position);
    tree.DeleteEntry(hSource);
    return hMoved;
}

HTREEITEM MoveUp(CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    if (!hSelection)
        return nullptr;
    CTreePosition position = CTreePosition::First();
    if (const HTREEITEM hPrevious = tree.GetPrevSibling(hSelection))
        if (const HTREEITEM hBeforePrevious = tree.GetPrevSibling(hPrevious))
            position = CTreePosition::After(hBeforePrevious);
    return SelectMoved(tree, MoveBranch(tree, hSelection, tree.GetParent(hSelection), position, false));
}

HTREEITEM MoveDown(CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    const HTREEITEM hNext = hSelection ? tree.GetNextSibling(hSelection) : nullptr;
    if (!hNext)
        return nullptr;
    return SelectMoved(tree, MoveBranch(tree, hSelection, tree.GetParent(hNext), CTreePosition::After(hNext), false));
}

HTREEITEM Outdent(CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    const HTREEITEM hParent = hSelection ? tree.GetParent(hSelection) : nullptr;
    const HTREEITEM hGrandParent = hParent ? tree.GetParent(hParent) : nullptr;
    if (!hGrandParent)
        return nullptr;
    return SelectMoved(tree, MoveBranch(tree, hSelection, hGrandParent, CTreePosition::After(hParent), false));
}

HTREEITEM Indent(CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    const HTREEITEM hPrevious = hSelection ? tree.GetPrevSibling(hSelection) : nullptr;
    if (!hPrevious)
        return nullptr;
    return SelectMoved(tree, MoveBranch(tree, hSelection, hPrevious, CTreePosition::Last(), false));
}

bool CanDrag(const CItemTree& tree, HTREEITEM hEntry)
{
    return hEntry && hEntry != tree.GetRoot();
}

HTREEITEM DropBranch(CItemTree& tree, HTREEITEM hDragged, HTREEITEM hTarget, bool bOverTree)
{
    if (!bOverTree || hTarget == hDragged)
        return nullptr;
    return SelectMoved(tree, MoveBranch(tree, hDragged, hTarget, CTreePosition::Last(), true));
}

EDropPlace DropPlaceAt(const CItemTree& tree, HTREEITEM hTarget, int nY, int nRowHeight)
{
    // The root stands for the whole menu: nothing goes beside it.
    if (!hTarget || hTarget == tree.GetRoot() || nRowHeight <= 0)
        return EDropPlace::onto;
    const int nEdge = std::max(1, nRowHeight / 4);
    if (nY < nEdge)
        return EDropPlace::before;
    if (nY >= nRowHeight - nEdge)
        return EDropPlace::after;
    return EDropPlace::onto;
}

HTREEITEM DropBranchAt(CItemTree& tree, HTREEITEM hDragged, HTREEITEM hTarget, EDropPlace place, bool bOverTree)
{
    if (place == EDropPlace::onto)
        return DropBranch(tree, hDragged, hTarget, bOverTree);
    if (!bOverTree || !hTarget || hTarget == hDragged || hTarget == tree.GetRoot())
        return nullptr;
    // A line below an open entry with children lies above its first child: that is where it goes.
    if (place == EDropPlace::after && tree.IsExpanded(hTarget) && tree.GetChildCount(hTarget) > 0)
        return SelectMoved(tree, MoveBranch(tree, hDragged, hTarget, CTreePosition::First(), false));
    const HTREEITEM hParent = tree.GetParent(hTarget);
    for (HTREEITEM h = hParent; h; h = tree.GetParent(h))
        if (h == hDragged)
            return nullptr;
    const HTREEITEM hAfter = place == EDropPlace::after ? hTarget : tree.GetPrevSibling(hTarget);
    // A line on either side of the dragged entry leaves it where it is.
    const HTREEITEM hBefore = hAfter ? tree.GetNextSibling(hAfter) : tree.GetFirstChild(hParent);
    if (hAfter == hDragged || hBefore == hDragged)
        return nullptr;
    const CTreePosition position = hAfter ? CTreePosition::After(hAfter) : CTreePosition::First();
    return SelectMoved(tree, MoveBranch(tree, hDragged, hParent, position, false));
}

int DragScrollStep(int nY, int nHeight, int nMargin)
{
    // A view too low for two margins scrolls by the half the pointer is in.
    const int nEdge = std::min(nMargin, nHeight / 2);
    if (nY < nEdge)
        return -1;
    if (nY >= nHeight - nEdge)
        return 1;
    return 0;
}

bool DeleteSelection(CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    if (!hSelection || hSelection == tree.GetRoot())
        return false;
    // The entry that takes its place is the one worked on next, as in a list.
    HTREEITEM hNext = tree.GetNextSibling(hSelection);
    if (!hNext)
        hNext = tree.GetPrevSibling(hSelection);
    if (!hNext)
        hNext = tree.GetParent(hSelection);
    tree.DeleteEntry(hSelection);
    tree.Select(hNext);
    return true;
}

CMoveButtonStates GetMoveButtonStates(const CItemTree& tree)
{
    const HTREEITEM hSelection = tree.GetSelection();
    if (!hSelection || hSelection == tree.GetRoot())
        return {};
    CMoveButtonStates states;
    states.bEdit = true;
    states.bDelete = true;
    states.bMoveUp = tree.GetPrevSibling(hSelection) != nullptr;
    states.bMoveDown = tree.GetNextSibling(hSelection) != nullptr;
    states.bOutdent = tree.GetParent(hSelection) != tree.GetRoot();
    states.bIndent = states.bMoveUp;
    return states;
}
