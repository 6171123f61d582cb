#pragma once
// Outside text (captions, links, names from a project or a site structure) on its way to a terminal:
// control characters never reach it raw, so no text can move the cursor, retitle the window or
// forge a line of its own. Tab, CR and LF show as \t, \r and \n; every other control character
// (U+0000 to U+001F, U+007F to U+009F) as \u and four hexadecimal digits.

#include <string>
#include <string_view>

// UTF-8 text with its control characters escaped; a backslash stays as it is.
std::string ShownText(std::string_view strUtf8);

// Between double quotes, with the quote and the backslash escaped as well, so that the text shown
// reads back unambiguously.
std::string QuotedText(std::u16string_view strText);

// Nested lines are indented nStep blanks a level up to this depth; deeper ones are indented as far as
// this and carry their level as "[level N] ", so that output grows with the input, not with the
// square of its depth.
inline constexpr size_t g_nMaxShownLevels = 32;
std::string ShownIndent(size_t nLevel, size_t nStep);

// One line for a machine reader: the backslash as \\ and control characters as above, nothing else
// changed.
std::string OneLineText(std::u16string_view strText);
