#pragma once
// The items of a drill-down menu that a page already has: the nested <ul> list that other menus of
// the kind read, taken from a page or fragment by a real HTML5 parser.

#include "model/BlockBuilder.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CHtmlMenuError : public std::runtime_error {
public:
    CHtmlMenuError(uint32_t nLine, uint32_t nColumn, const std::string& strWhat)
        : std::runtime_error(strWhat), m_nLine(nLine), m_nColumn(nColumn)
    {
    }
    uint32_t m_nLine;  // 0 when the fault has no place in the page
    uint32_t m_nColumn;
};

// What was left out, and where (a line of 0 for the page as a whole).
class CHtmlMenuWarning {
public:
    uint32_t m_nLine = 0;
    uint32_t m_nColumn = 0;
    std::string m_strWhat;
};

class CHtmlMenuLimits {
public:
    int m_nMaxDepth = g_nMaxMenuDepth;
    // What the parser's tree of the page may take.
    size_t m_nMaxParserBytes = size_t{3} << 30;
};

// Writes the entries of the first <ul> of the page (or the first at or inside the element whose id is
// strID) into writer as items, and returns what was left out.
// Raises CHtmlMenuError when there is no such list, it holds no entry with text, it nests deeper than
// a menu can, or the page is beyond what the parser can read.
std::vector<CHtmlMenuWarning> ReadHtmlMenu(std::string_view strPage, const std::optional<std::string>& strID,
                                           CBlockBuilder& writer, const CHtmlMenuLimits& limits = {});
