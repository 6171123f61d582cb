#pragma once
// The host's description of the project's pages, read from a small XML dialect into a tree of
// elements with their attributes and nothing else. The reader accepts any text shorter than 4 G
// characters and never fails on it: unbalanced, unknown or malformed markup still gives a tree.
//
// A large project's structure holds millions of elements, so each is small and costs no allocation
// of its own: a document's elements, attribute blocks and tag names all lie in its arena, the
// attributes of an element in one block and children linked from one to the next. Lengths are 32
// bits wide, which is why a text must be shorter than 4 G characters.

#include "site/XmlArena.h"
#include "site/XmlTag.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class CXmlElement;

// Attribute name to value, names compared with letter case, kept in the order of their names.
class CXmlAttributes {
public:
    struct CEntry {
        std::u16string_view strName;
        std::u16string_view strValue;
    };

    class CIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CEntry;

        CIterator() = default;
        CIterator(const uint32_t* pLengths, const char16_t* pChars) : m_pLengths(pLengths), m_pChars(pChars) {}
        CEntry operator*() const { return {{m_pChars, m_pLengths[0]}, {m_pChars + m_pLengths[0], m_pLengths[1]}}; }
        CIterator& operator++()
        {
            m_pChars += m_pLengths[0] + m_pLengths[1];
            m_pLengths += 2;
            return *this;
        }
        CIterator operator++(int)
        {
            CIterator previous = *this;
            ++*this;
            return previous;
        }
        bool operator==(const CIterator& other) const { return m_pLengths == other.m_pLengths; }

    private:
        const uint32_t* m_pLengths = nullptr;
        const char16_t* m_pChars = nullptr;
    };

    CXmlAttributes() = default;
    CXmlAttributes(const CXmlAttributes&) = delete;
    CXmlAttributes& operator=(const CXmlAttributes&) = delete;

    // True, with the value, when strName is stored.
    bool Lookup(std::u16string_view strName, std::u16string_view& strValue) const;
    // Replaces the attributes by the entries, in a block from arena, which must outlive the
    // attributes; of several with the same name the last one stays. The entries are put in name
    // order in place.
    void Assign(std::vector<CEntry>& entries, CXmlArena& arena);
    void RemoveAll() { m_pBlock = nullptr; }

    size_t size() const { return m_pBlock ? m_pBlock[0] : 0; }
    bool empty() const { return size() == 0; }
    CIterator begin() const;
    CIterator end() const;

private:
    // The entry count, a name length and a value length for each entry, then all their characters:
    // raw storage, in which the counts and the characters begin their lives as they are written.
    const uint32_t* m_pBlock = nullptr;
};

// The children of an element in document order, owned by it. Clearing or destroying the list frees
// the whole subtree without recursion, so any nesting depth is safe.
class CXmlChildList {
public:
    class CIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CXmlElement;
        using difference_type = std::ptrdiff_t;
        using pointer = CXmlElement*;
        using reference = CXmlElement&;

        CIterator() = default;
        explicit CIterator(CXmlElement* pElement) : m_pElement(pElement) {}
        CXmlElement& operator*() const { return *m_pElement; }
        CXmlElement* operator->() const { return m_pElement; }
        CIterator& operator++();
        CIterator operator++(int)
        {
            CIterator previous = *this;
            ++*this;
            return previous;
        }
        bool operator==(const CIterator& other) const { return m_pElement == other.m_pElement; }

    private:
        CXmlElement* m_pElement = nullptr;
    };

    CXmlChildList() = default;
    ~CXmlChildList() { clear(); }
    CXmlChildList(const CXmlChildList&) = delete;
    CXmlChildList& operator=(const CXmlChildList&) = delete;

    bool empty() const { return m_pFirst == nullptr; }
    size_t size() const { return m_nCount; }
    CXmlElement* front() const { return m_pFirst; }
    CXmlElement* back() const { return m_pLast; }
    CIterator begin() const { return CIterator(m_pFirst); }
    CIterator end() const { return CIterator(); }

    void push_back(CXmlElement* pElement);
    // Destroys the children; their memory goes with the arena they were made in.
    void clear();

    // The element's enumeration: the first child, then each next one, then null.
    CXmlElement* First();
    CXmlElement* Next();

private:
    CXmlElement* m_pFirst = nullptr;
    CXmlElement* m_pLast = nullptr;
    CXmlElement* m_pNext = nullptr;  // the enumeration's position; clearing ends it
    uint32_t m_nCount = 0;
};

class CXmlElement {
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The value stored under strName (letter case significant), or an empty string.
    std::u16string GetAttribute(std::u16string_view strName) const;

    // Children in document order: GetFirstChild, then GetNextChild until it gives null. One
    // enumeration of an element at a time.
    CXmlElement* GetFirstChild() { return m_Children.First(); }
    CXmlElement* GetNextChild() { return m_Children.Next(); }

    // The next child of the same parent, or null.
    CXmlElement* GetNextSibling() const { return m_pNextSibling; }

    // Appends a new last child whose parent is this element, made in arena, which must outlive it.
    CXmlElement& AppendChild(CXmlArena& arena);

    CXmlTag m_strTag;  // as written, letter case kept
    CXmlAttributes m_Attributes;
    CXmlChildList m_Children;
    CXmlElement* m_pParent = nullptr;  // not owned; null for the root

private:
    friend class CXmlChildList;

    CXmlElement* m_pNextSibling = nullptr;  // owned by the parent's child list
};

inline CXmlChildList::CIterator& CXmlChildList::CIterator::operator++()
{
    m_pElement = m_pElement->GetNextSibling();
    return *this;
}

// The element after pElement in document order below pTop: its first child, else its next sibling,
// else the next sibling of its nearest ancestor that has one; null at the end. nLevel follows the
// step, one deeper for a child and one higher for each ancestor left. Walks along the links, so
// any depth is safe.
const CXmlElement* NextInDocumentOrder(const CXmlElement* pElement, const CXmlElement* pTop, size_t& nLevel);

class CXmlDocument {
public:
    CXmlDocument() = default;

    // Empties the document, then reads strText into it. Succeeds for any text shorter than
    // 4 G characters; a longer one throws std::length_error and leaves the document as it was.
    void Parse(std::u16string_view strText);
    // Destroys the root's children and empties its tag and attributes.
    void Clear();

    bool IsEmpty() const { return m_Root.m_strTag.empty(); }

private:
    CXmlArena m_Arena;  // declared first, so that it outlives the elements made in it

public:
    CXmlElement m_Root;  // its tag is empty while the document is empty
};
