#pragma once
// A menu object as JSON: the item tree, the style, the breakpoint font sizes and the values the
// block keeps for nothing (docs/menu.schema.json describes the form). Export and import go through
// settings blocks, so that the module stays the one owner of what a menu holds.

#include "model/SettingsBlock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class CMenuJsonExportOptions {
public:
    // Whether the items are read straight from the block's bytes (model/BlockSpanReader.h); off,
    // CBlockReader reads them all, which is how tests and the fuzz target compare the two.
    bool m_bReadSpans = true;
};

// The JSON form of a settings block as the module has stored it. What the form cannot hold goes into
// warnings. Raises CArchiveException when the block is damaged.
std::string ExportMenuJson(std::span<const uint8_t> block, std::vector<std::string>& warnings,
                           const CMenuJsonExportOptions& options = {});

// What import refuses: where (1-based line and column, and the path of the value) and why.
class CMenuJsonError : public std::runtime_error {
public:
    CMenuJsonError(uint64_t nLine, uint64_t nColumn, const std::string& strPath, const std::string& strWhat);
    uint64_t m_nLine;
    uint64_t m_nColumn;
    std::string m_strPath;
};

class CMenuJsonLimits {
public:
    // The longest text of an item or setting: what the module's strings hold.
    uint64_t m_nMaxTextLength = 0xFFFFFFFE;
    int m_nMaxDepth = g_nMaxMenuDepth;
    // The largest settings block the menu may take: a block that nothing would read back is
    // refused while it is read, before it takes memory the input does not justify.
    uint64_t m_nMaxBlockBytes = uint64_t{256} << 20;
    // Whether an item list in the plain form is read without the parser (host/menudata/PlainItemList.h);
    // off, the parser reads every list, which is how tests and the fuzz target compare the two.
    bool m_bReadPlainItems = true;
};

class CImportedMenu {
public:
    std::vector<uint8_t> m_Block;
    std::optional<int32_t> m_nID;  // the identifier, when the file gives one
};

// The settings block of a JSON menu. Fields left out take the values of newObject, the block of a new
// object as the module stores it. jsonBytes may be changed: the parser needs room after the text.
CImportedMenu ImportMenuJson(std::vector<uint8_t>& jsonBytes, std::span<const uint8_t> newObject,
                             const CMenuJsonLimits& limits = {});
