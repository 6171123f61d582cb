#pragma once
// The item list of a JSON menu in its plain form, read straight into a block without a JSON parser in
// between: the form that export writes and most hand-made menus keep (each item's fields in the
// order caption, link, target, icon, name, expanded, children, any of them left out; names without
// escapes; expanded as true or false). A list in any other form, and any list that is not valid
// JSON or breaks a limit, is left to the full reader, which reads and refuses it as before: this
// reader only ever succeeds where the full one gives the same block.

#include "host/menudata/MenuJson.h"
#include "model/BlockBuilder.h"

// Reads the list whose '[' is at pList into writer; returns the place after its ']', or null when the
// list is not plain (the writer then holds a part of it). The text must go on readable for 64 bytes
// past pEnd, as simdjson's padding does.
const char* ReadPlainItemList(const char* pList, const char* pEnd, CBlockBuilder& writer,
                              const CMenuJsonLimits& limits);

// Where the value of the top-level field "items" begins, when the text before it is a JSON object
// whose earlier fields the scan can step over; null when it finds none.
const char* FindTopLevelItems(const char* pBegin, const char* pEnd);
