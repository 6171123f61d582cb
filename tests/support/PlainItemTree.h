/*
 * Keeps the entries as nodes in doubly linked sibling lists, each with a pointer to its parent,
 * and hands out node addresses as handles. The root is a member and exists from the start; the
 * nodes below it are allocated by InsertEntry and freed by DeleteEntry or the destructor. A handle
 * is therefore valid only until its entry or one of its ancestors is deleted. Handles are not
 * checked: apart from Select, the methods taking one need a real entry.
 */
#pragma once
// A tree control without a window for the menu items page's rules: linked entries with a label,
// an expanded state and their own item data, and one selection. Text() draws it for assertions.

#include "editor/logic/ItemTree.h"
#include "platform/WideString.h"

#include <memory>
#include <string>

class CPlainItemTree : public CItemTree {
public:
    CPlainItemTree() { m_root.strLabel = u"Menu"; }
    // Frees what lies below the root; the root itself is a member and must not be deleted.
    ~CPlainItemTree() override { DeleteChildren(&m_root); }

    HTREEITEM GetRoot() const override { return Handle(&m_root); }
    HTREEITEM GetParent(HTREEITEM h) const override { return Handle(Node(h)->pParent); }
    HTREEITEM GetFirstChild(HTREEITEM h) const override { return Handle(Node(h)->pFirst); }
    HTREEITEM GetNextSibling(HTREEITEM h) const override { return Handle(Node(h)->pNext); }
    HTREEITEM GetPrevSibling(HTREEITEM h) const override { return Handle(Node(h)->pPrev); }
    int GetChildCount(HTREEITEM h) const override
    {
        int nCount = 0;
        for (const CNode* p = Node(h)->pFirst; p; p = p->pNext)
            ++nCount;
        return nCount;
    }
    // Counts down along the sibling list; an index equal to or above the number of children ends
    // in null.
    HTREEITEM GetChild(HTREEITEM h, int nIndex) const override
    {
        const CNode* p = Node(h)->pFirst;
        while (p && nIndex-- > 0)
            p = p->pNext;
        return Handle(p);
    }

    HTREEITEM InsertEntry(HTREEITEM hParent, CTreePosition position, std::u16string_view strLabel,
                          const CMenuItem& data) override
    {
        CNode* pParent = Node(hParent);
        auto* pNode = new CNode;
        pNode->strLabel = strLabel;
        // Just these five strings are taken over from data. Children are not: they exist as nodes
        // and have to be inserted one by one.
        pNode->data.m_strText = data.m_strText;
        pNode->data.m_strURL = data.m_strURL;
        pNode->data.m_strTarget = data.m_strTarget;
        pNode->data.m_strIcon = data.m_strIcon;
        pNode->data.m_strName = data.m_strName;
        pNode->pParent = pParent;
        // The sibling that will follow the new entry, or null to append. For "after", hAfter must
        // be a child of hParent, or the lists get mixed up.
        CNode* pBefore = position.kind == CTreePosition::first   ? pParent->pFirst
                         : position.kind == CTreePosition::after ? Node(position.hAfter)->pNext
                                                                 : nullptr;
        pNode->pNext = pBefore;
        // With children A and B, inserting X after A gives pBefore = B and pPrev = A; then A's
        // next and B's previous become X. Under an empty parent both are null, so X becomes first
        // and last. This must be read before the neighbours are relinked.
        pNode->pPrev = pBefore ? pBefore->pPrev : pParent->pLast;
        (pNode->pPrev ? pNode->pPrev->pNext : pParent->pFirst) = pNode;
        (pBefore ? pBefore->pPrev : pParent->pLast) = pNode;
        ++m_nInserted;
        return Handle(pNode);
    }

    // Not for the root, which has no parent to unlink from and was not allocated.
    void DeleteEntry(HTREEITEM h) override
    {
        CNode* pNode = Node(h);
        // Walks up from the selection, so it is cleared when the entry itself or anything below it
        // is selected. This has to happen while those nodes still exist.
        for (CNode* p = m_pSelection; p; p = p->pParent)
            if (p == pNode)
                m_pSelection = nullptr;
        DeleteChildren(pNode);
        (pNode->pPrev ? pNode->pPrev->pNext : pNode->pParent->pFirst) = pNode->pNext;
        (pNode->pNext ? pNode->pNext->pPrev : pNode->pParent->pLast) = pNode->pPrev;
        delete pNode;
    }

    std::u16string GetLabel(HTREEITEM h) const override { return Node(h)->strLabel; }
    void SetLabel(HTREEITEM h, std::u16string_view strLabel) override { Node(h)->strLabel = strLabel; }
    // Gives access to the node's own item even from a const tree, so callers change it in place.
    CMenuItem& GetData(HTREEITEM h) const override { return Node(h)->data; }
    bool IsExpanded(HTREEITEM h) const override { return Node(h)->bExpanded; }
    // The state is kept even for an entry without children, and shows in Text() once it gets some.
    void SetExpanded(HTREEITEM h, bool bExpanded) override { Node(h)->bExpanded = bExpanded; }

    HTREEITEM GetSelection() const override { return Handle(m_pSelection); }
    // Null clears the selection. Otherwise every ancestor is opened, the root included, but not
    // the entry itself.
    void Select(HTREEITEM h) override
    {
        m_pSelection = Node(h);
        for (CNode* p = m_pSelection ? m_pSelection->pParent : nullptr; p; p = p->pParent)
            p->bExpanded = true;
    }

    // The entry at a path of labels below the root ("Blog/Design"), or null.
    HTREEITEM Find(std::u16string_view strPath) const
    {
        // An empty path gives the root.
        CNode* pNode = const_cast<CNode*>(&m_root);
        while (!strPath.empty()) {
            const size_t nSlash = strPath.find(u'/');
            const std::u16string_view strLabel = strPath.substr(0, nSlash);
            // "Blog/Design" looks for Blog first and leaves Design; the next round finds no slash,
            // takes the rest as the label and ends the loop. Among siblings with equal labels the
            // first is followed, with no way back to the others.
            strPath = nSlash == std::u16string_view::npos ? std::u16string_view() : strPath.substr(nSlash + 1);
            CNode* pChild = pNode->pFirst;
            while (pChild && pChild->strLabel != strLabel)
                pChild = pChild->pNext;
            if (!pChild)
                return nullptr;
            pNode = pChild;
        }
        return Handle(pNode);
    }

    // The tree below the root, one entry a line indented by two blanks a level, "+" after an entry
    // that shows open (an entry without children never does).
    std::string Text() const
    {
        std::string strText;
        AppendText(&m_root, 0, strText);
        return strText;
    }

    // Deleting does not lower this, so it counts insertions made, not entries present.
    size_t InsertedCount() const { return m_nInserted; }

private:
    struct CNode {
        std::u16string strLabel;
        CMenuItem data;
        bool bExpanded = false;
        CNode* pParent = nullptr;
        CNode* pFirst = nullptr;
        CNode* pLast = nullptr;
        CNode* pPrev = nullptr;
        CNode* pNext = nullptr;
    };

    // Plain casts in both directions, so a null handle and a null node stand for each other.
    static CNode* Node(HTREEITEM h) { return reinterpret_cast<CNode*>(h); }
    static HTREEITEM Handle(const CNode* p) { return reinterpret_cast<HTREEITEM>(const_cast<CNode*>(p)); }

    static void DeleteChildren(CNode* pNode)
    {
        for (CNode* pChild = pNode->pFirst; pChild;) {
            // Read before the child is freed, as its link is gone afterwards.
            CNode* pNext = pChild->pNext;
            DeleteChildren(pChild);
            delete pChild;
            pChild = pNext;
        }
        // Leaves the node as a valid parent without children.
        pNode->pFirst = pNode->pLast = nullptr;
    }

    static void AppendText(const CNode* pNode, int nLevel, std::string& strText)
    {
        for (const CNode* pChild = pNode->pFirst; pChild; pChild = pChild->pNext) {
            strText += std::string(static_cast<size_t>(nLevel) * 2, ' ') + Utf16ToUtf8(pChild->strLabel);
            strText += pChild->bExpanded && pChild->pFirst ? "+\n" : "\n";
            AppendText(pChild, nLevel + 1, strText);
        }
    }

    CNode m_root;
    CNode* m_pSelection = nullptr;
    size_t m_nInserted = 0;
};
