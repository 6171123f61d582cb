#pragma once
// The character encoding of a page of a site, as a browser settles it (a byte order mark, else a
// charset declared by a <meta> element in the first 1024 bytes), and the text vantra writes into the
// page in that encoding. The HTML parser reads UTF-8 only; a Windows-1252 page is handed to it
// converted, with a map that takes its offsets back to the page's own bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class EPageEncoding {
    Utf8,
    Windows1252,
    // No declaration: the page is read as UTF-8 when its bytes are UTF-8, else as Windows-1252 (as
    // browsers guess), and what vantra writes into it is plain ASCII, which reads the same either way.
    Undeclared,
};

// Where a written text stands, which decides how a character the page's encoding lacks is escaped.
enum class ETextContext {
    Markup,  // &#N;
    Style,   // \HEX followed by a blank
    Script,  // \uXXXX
};

class CPageText {
public:
    EPageEncoding m_eEncoding = EPageEncoding::Undeclared;
    // The page as the parser reads it: the page itself when it is UTF-8.
    std::string m_strUtf8;
    // For a converted page, m_Offsets[n] is the offset in the page of byte n of m_strUtf8 (one more
    // entry for the end); empty when the page is parsed as it stands.
    std::vector<uint32_t> m_Offsets;
    // A byte order mark is no text: browsers drop it, and the parser would take it for the body's.
    size_t m_nMarkBytes = 0;

    size_t PageOffset(size_t nParsedOffset) const
    {
        return m_Offsets.empty() ? nParsedOffset + m_nMarkBytes : m_Offsets[nParsedOffset];
    }
};

// The page's encoding, or why vantra does not write into the page: an encoding other than UTF-8
// and Windows-1252. Only the byte order mark and the first 1024 bytes are read.
std::optional<std::string> ReadPageEncoding(std::string_view strPage, EPageEncoding& eEncoding);

// Why the page's bytes are not of its declared encoding (a page declared UTF-8 that is not), or nothing.
std::optional<std::string> InvalidBytesProblem(std::string_view strPage, EPageEncoding eEncoding);

// The page as the parser reads it.
CPageText ParsablePageText(std::string_view strPage, EPageEncoding eEncoding);

// The text in the page's encoding; each character the encoding lacks is escaped for its context.
void AppendInEncoding(std::string& strOut, std::u16string_view strText, EPageEncoding eEncoding, ETextContext eContext);
