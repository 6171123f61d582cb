#pragma once
// A quick look at how deeply a page nests its elements, before the HTML parser builds its tree: the
// parser's work for each tag grows with the number of elements open around it, so a page that opens
// elements without end would keep it busy for hours, and its work for each attribute grows with the
// attributes of its tag before it. The look reads tags, attributes, comments, raw text and script
// text as the parser's tokenizer does, SVG and MathML content (where <style> and <title> hold
// markup) and the start tags a <select> drops as its tree builder does, and the end tags that the
// common elements imply (another <li>, <p> before a block), which is enough to tell such a page
// from any real one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CHtmlNestingLimits {
public:
    uint64_t m_nMaxDepth = 4096;
    uint64_t m_nMaxAttributes = 4096;  // of one tag
    // The sum over tags of the parser's comparisons of their attributes, each with all before it.
    uint64_t m_nMaxAttributeWork = 3'000'000'000;
    // The sum over start tags of the elements open around them: the parser's work, roughly.
    uint64_t m_nMaxWork = 3'000'000'000;
};

class CHtmlRefusal {
public:
    std::string m_strWhat;
    bool m_bNesting;  // refused for its nesting rather than for a tag's attributes
};

// Why the page is refused, or nothing when the parser can read it in reasonable time.
std::optional<CHtmlRefusal> CheckHtmlNesting(std::string_view strHtml, const CHtmlNestingLimits& limits = {});
