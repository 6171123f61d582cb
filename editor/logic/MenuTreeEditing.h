#pragma once
// The menu items page's rules over its tree: filling it from items and collecting them back, the
// default caption of a new item, the one move primitive with the four move buttons and the drop
// built on it, and which move buttons are enabled.
//
// Every move re-creates the moved branch, so it costs in proportion to the branch; the moved item
// and its descendants keep their expanded states and come out unselected.

#include "editor/logic/ItemTree.h"
#include "model/MenuItem.h"

#include <string>
#include <vector>

// Inserts item with its whole subtree as the last child of hParent, each entry expanded as the
// item's flag says; returns the item's entry.
HTREEITEM InsertBranch(CItemTree& tree, HTREEITEM hParent, const CMenuItem& item);

// Appends a copy of every child of hEntry, with its subtree and its expanded state, to target.
void CollectBranch(const CItemTree& tree, HTREEITEM hEntry, std::vector<CMenuItem>& target);

// As CollectBranch, but moves the entries' strings into target instead of copying them, leaving
// the entries' data empty (their labels stay): for OK, after which the tree is only destroyed.
void TakeBranch(CItemTree& tree, HTREEITEM hEntry, std::vector<CMenuItem>& target);

// The clipboard's bytes of every child of hEntry with its subtree: what storing the clipboard list
// of CollectBranch's items gives, written straight from the tree.
std::vector<uint8_t> StoreClipboardTree(const CItemTree& tree, HTREEITEM hEntry);

// "Item1", "Item2", ...: the first that no entry below the root is labelled with, case ignored.
std::u16string MakeUniqueName(const CItemTree& tree);

// Re-creates hSource's branch under hNewParent at position and deletes the old one; returns the
// source's new entry, hSource itself when it is its own new parent, or null when nothing moved
// (no source or parent, a move into the branch itself, or one that would nest the menu deeper
// than a project can store). With bFront, a move under the source's own parent goes to the front.
HTREEITEM MoveBranch(CItemTree& tree, HTREEITEM hSource, HTREEITEM hNewParent, CTreePosition position, bool bFront);

// The move buttons on the selection; each selects the moved entry and returns it, or null when
// nothing moved.
HTREEITEM MoveUp(CItemTree& tree);
HTREEITEM MoveDown(CItemTree& tree);
HTREEITEM Outdent(CItemTree& tree);
HTREEITEM Indent(CItemTree& tree);

// Whether a drag may begin on hEntry: any item entry, never the root.
bool CanDrag(const CItemTree& tree, HTREEITEM hEntry);

// The end of a drag: hDragged becomes the last child of hTarget, or the first child when hTarget is
// its own parent. Nothing happens over no entry, outside the tree, on itself or inside its own
// branch. Selects and returns the moved entry, or null.
HTREEITEM DropBranch(CItemTree& tree, HTREEITEM hDragged, HTREEITEM hTarget, bool bOverTree);

// Where a drop goes relative to the entry under the pointer: a line above or below it, or onto it.
enum class EDropPlace { before, onto, after };

// The place for a pointer nY pixels below the top of hTarget's row: the outer quarters of the row
// mean beside it, the middle onto it; the root takes everything onto itself.
EDropPlace DropPlaceAt(const CItemTree& tree, HTREEITEM hTarget, int nY, int nRowHeight);

// A drop at a place: onto is DropBranch; before and after put hDragged directly before or after
// hTarget among its siblings (after an open entry with children: as its first child). Nothing
// happens beside the root, beside the dragged entry itself or inside its own branch. Selects and
// returns the moved entry, or null.
HTREEITEM DropBranchAt(CItemTree& tree, HTREEITEM hDragged, HTREEITEM hTarget, EDropPlace place, bool bOverTree);

// While dragging: -1 to scroll the tree up a row, 1 down, 0 not, for a pointer nY pixels below the
// top of a view nHeight pixels high; near an edge means within nMargin of it, or beyond it.
int DragScrollStep(int nY, int nHeight, int nMargin);

// Deletes the selection with its subtree and selects its next sibling, else its previous one, else
// its parent; the root and no selection are left alone.
bool DeleteSelection(CItemTree& tree);

struct CMoveButtonStates {
    bool bEdit = false;
    bool bDelete = false;
    bool bMoveUp = false;
    bool bMoveDown = false;
    bool bOutdent = false;
    bool bIndent = false;
};

// Edit, Delete and the move buttons for the current selection; all off while nothing or the root
// is selected.
CMoveButtonStates GetMoveButtonStates(const CItemTree& tree);
