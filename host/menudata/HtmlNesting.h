#pragma once
// A quick look at how deeply a page nests its elements, before the HTML parser builds its tree: the
// parser's work for each tag grows with the number of elements open around it, so a page that opens
// elements without end would keep it busy for hours. The look follows tags, comments and raw text
// as the parser's tokenizer does, and the end tags that the common elements imply (another <li>, <p>
// before a block), which is enough to tell such a page from any real one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CHtmlNestingLimits {
public:
    uint64_t m_nMaxDepth = 4096;
    // The sum over start tags of the elements open around them: the parser's work, roughly.
    uint64_t m_nMaxWork = 3'000'000'000;
};

// Why the page is refused, or nothing when the parser can read it in reasonable time.
std::optional<std::string> CheckHtmlNesting(std::string_view strHtml, const CHtmlNestingLimits& limits = {});
