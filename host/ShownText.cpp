/*
 * Escapes text for display by copying runs of ordinary characters whole and replacing the
 * characters between them. The public functions share Escaped and differ in which characters get a
 * backslash besides the control characters.
 */
#include "host/ShownText.h"

#include "platform/WideString.h"

#include <cstdio>

namespace {

bool IsControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

void AppendEscaped(std::string& strOut, char32_t cp)
{
    switch (cp) {
    case U'\t': strOut += "\\t"; return;
    case U'\r': strOut += "\\r"; return;
    case U'\n': strOut += "\\n"; return;
    default: break;
    }
    // Holds a backslash, "u", four digits and the terminating null, 7 bytes; IsControl lets
    // nothing above U+009F through to here.
    char szEscape[8];
    std::snprintf(szEscape, sizeof szEscape, "\\u%04X", static_cast<unsigned>(cp));
    strOut += szEscape;
}

// Walks UTF-16 text; C1 controls are code units of their own, so no surrogate handling is needed.
std::string Escaped(std::u16string_view strText, std::u16string_view strAlsoEscaped)
{
    std::string strOut;
    // Start of the text not yet copied. Runs break only at escaped characters, so a surrogate pair
    // is converted in one piece.
    size_t nRun = 0;
    for (size_t n = 0; n < strText.size(); ++n) {
        const char16_t ch = strText[n];
        const bool bBackslashed = strAlsoEscaped.find(ch) != std::u16string_view::npos;
        if (!IsControl(ch) && !bBackslashed)
            continue;
        strOut += Utf16ToUtf8(strText.substr(nRun, n - nRun));
        if (bBackslashed) {
            strOut += '\\';
            strOut += static_cast<char>(ch);
        } else {
            AppendEscaped(strOut, ch);
        }
        nRun = n + 1;
    }
    strOut += Utf16ToUtf8(strText.substr(nRun));
    return strOut;
}

}  // namespace

std::string ShownText(std::string_view strUtf8)
{
    return Escaped(Utf8ToUtf16(strUtf8), u"");
}

std::string QuotedText(std::u16string_view strText)
{
    return "\"" + Escaped(strText, u"\\\"") + "\"";
}

std::string ShownIndent(size_t nLevel, size_t nStep)
{
    // With a step of 2, level 32 gives 64 blanks, and level 40 the same 64 followed by "[level 40]
    // ".
    if (nLevel <= g_nMaxShownLevels)
        return std::string(nLevel * nStep, ' ');
    return std::string(g_nMaxShownLevels * nStep, ' ') + "[level " + std::to_string(nLevel) + "] ";
}

std::string OneLineText(std::u16string_view strText)
{
    return Escaped(strText, u"\\");
}
