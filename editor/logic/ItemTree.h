#pragma once
// What the menu items page needs of its tree control, as the control offers it: entries by handle,
// each with a label, an expanded state and its own item data (the item's five strings, no children).
// The page's rules (MenuTreeEditing.h) work on this alone; the Qt tree implements it for the page,
// a plain tree for tests.

#include "model/MenuItem.h"

#include <string>
#include <string_view>

struct CTreeEntryTag;
using HTREEITEM = CTreeEntryTag*;  // null for none

// Where a new entry goes among its parent's children.
struct CTreePosition {
    enum EKind { after, first, last };
    EKind kind = last;
    HTREEITEM hAfter = nullptr;  // for after: the sibling it follows

    static CTreePosition After(HTREEITEM hEntry) { return {after, hEntry}; }
    static CTreePosition First() { return {first, nullptr}; }
    static CTreePosition Last() { return {last, nullptr}; }
};

class CItemTree {
public:
    virtual ~CItemTree() = default;

    virtual HTREEITEM GetRoot() const = 0;
    virtual HTREEITEM GetParent(HTREEITEM hEntry) const = 0;
    virtual HTREEITEM GetFirstChild(HTREEITEM hEntry) const = 0;
    virtual HTREEITEM GetNextSibling(HTREEITEM hEntry) const = 0;
    virtual HTREEITEM GetPrevSibling(HTREEITEM hEntry) const = 0;
    // Children by position, for walks over whole levels: a tree control may find siblings only by
    // searching its parent's list.
    virtual int GetChildCount(HTREEITEM hEntry) const = 0;
    virtual HTREEITEM GetChild(HTREEITEM hEntry, int nIndex) const = 0;
    // The entry's place among its parent's children, 0 for the first (and for the root).
    virtual int GetIndex(HTREEITEM hEntry) const
    {
        int nIndex = 0;
        for (HTREEITEM h = GetPrevSibling(hEntry); h; h = GetPrevSibling(h))
            ++nIndex;
        return nIndex;
    }

    // A new item entry under hParent, collapsed and unselected, with its own copy of data's five
    // strings (children are not copied).
    virtual HTREEITEM InsertEntry(HTREEITEM hParent, CTreePosition position, std::u16string_view strLabel,
                                  const CMenuItem& data) = 0;
    // Removes the entry with its whole subtree; each entry's data goes with it.
    virtual void DeleteEntry(HTREEITEM hEntry) = 0;

    virtual std::u16string GetLabel(HTREEITEM hEntry) const = 0;
    virtual void SetLabel(HTREEITEM hEntry, std::u16string_view strLabel) = 0;
    // The entry's data: its five strings, never children. The root has none and must not be asked.
    // The data belong to the entry, not to the tree's shape, so a const tree hands them out as the
    // control hands out its item data.
    virtual CMenuItem& GetData(HTREEITEM hEntry) const = 0;

    // Hints for walks over many entries, whose memory lies spread over the heap: fetch an entry, as
    // much of it as a walk reads, some entries ahead, then, once it is near, the texts it points to.
    virtual void PrefetchData(HTREEITEM /*hEntry*/) const {}
    virtual void PrefetchTexts(HTREEITEM /*hEntry*/) const {}

    // An entry without children cannot show open, but keeps the state it was given, so that items
    // collected from the tree come back with the flags they went in with.
    virtual bool IsExpanded(HTREEITEM hEntry) const = 0;
    virtual void SetExpanded(HTREEITEM hEntry, bool bExpanded) = 0;

    virtual HTREEITEM GetSelection() const = 0;
    // Selecting an entry opens its collapsed ancestors, as the platform's tree does.
    virtual void Select(HTREEITEM hEntry) = 0;
};
