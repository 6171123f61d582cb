#pragma once
// The JSON export of a block, or its refusal with cause and place, as one text, so that the export's
// two ways of reading a block can be compared on any bytes at all.

#include "host/menudata/MenuJson.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline std::string ExportOutcome(std::span<const uint8_t> block, bool bReadSpans)
{
    CMenuJsonExportOptions options;
    options.m_bReadSpans = bReadSpans;
    std::vector<std::string> warnings;
    try {
        std::string strOutcome = ExportMenuJson(block, warnings, options);
        for (const std::string& strWarning : warnings)
            strOutcome += "\nwarning: " + strWarning;
        return strOutcome;
    } catch (const CArchiveException& e) {
        return "refused at " + std::to_string(e.m_nOffset) + ", cause " + std::to_string(e.m_cause) + ": " + e.what();
    }
}
