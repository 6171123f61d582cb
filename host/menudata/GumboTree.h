#pragma once
// Walking the HTML parser's tree: the nodes that have children, and where those are.

#include <gumbo.h>

// The children of a document, an element or a template; null for text and the other leaves.
inline const GumboVector* ChildrenOf(const GumboNode* pNode)
{
    if (pNode->type == GUMBO_NODE_DOCUMENT)
        return &pNode->v.document.children;
    if (pNode->type == GUMBO_NODE_ELEMENT || pNode->type == GUMBO_NODE_TEMPLATE)
        return &pNode->v.element.children;
    return nullptr;
}
