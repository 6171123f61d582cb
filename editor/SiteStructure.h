#pragma once
// The host's description of the project's pages, read from a small XML dialect into a tree of
// elements with their attributes and nothing else. The reader accepts any text and never fails:
// unbalanced, unknown or malformed markup still gives a tree.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Attribute name to value, names compared with letter case, kept in the order of their names.
// Elements carry one to three attributes, so a sorted array serves better than a tree of nodes.
class CXmlAttributes {
public:
    using CEntry = std::pair<std::u16string, std::u16string>;

    // The value stored under strName, or null.
    const std::u16string* Lookup(std::u16string_view strName) const;
    // Adds the pair, or replaces the value when the name is there already.
    void SetAt(std::u16string_view strName, std::u16string_view strValue);
    void RemoveAll() { m_Entries.clear(); }
    void Reserve(size_t nCount) { m_Entries.reserve(nCount); }

    bool empty() const { return m_Entries.empty(); }
    size_t size() const { return m_Entries.size(); }
    std::vector<CEntry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<CEntry>::const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<CEntry> m_Entries;
};

class CXmlElement {
public:
    CXmlElement() = default;
    // Iterative, so that a structure nested arbitrarily deep cannot exhaust the stack.
    ~CXmlElement();

    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The value stored under strName (letter case significant), or an empty string.
    std::u16string GetAttribute(std::u16string_view strName) const;

    // Children in document order: GetFirstChild, then GetNextChild until it gives null. One
    // enumeration of an element at a time.
    CXmlElement* GetFirstChild();
    CXmlElement* GetNextChild();

    // Appends a new last child whose parent is this element.
    CXmlElement& AppendChild(std::u16string_view strTag);
    // Destroys every descendant.
    void RemoveChildren();

    std::u16string m_strTag;  // as written, letter case kept
    CXmlAttributes m_Attributes;
    std::vector<std::unique_ptr<CXmlElement>> m_Children;
    CXmlElement* m_pParent = nullptr;  // not owned; null for the root

private:
    size_t m_nNextChild = 0;  // the enumeration's position
};

class CXmlDocument {
public:
    // Empties the document, then reads strText into it. Always succeeds.
    void Parse(std::u16string_view strText);
    // Destroys the root's children and empties its tag and attributes.
    void Clear();

    bool IsEmpty() const { return m_Root.m_strTag.empty(); }

    CXmlElement m_Root;  // its tag is empty while the document is empty
};
