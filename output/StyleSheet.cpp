/*
 * Turns a menu's style settings into the text of its style sheet. The font size goes through a
 * table from points to pixel texts, colours become hex texts, paddings are raised to at least 0,
 * and the font name is escaped; the results are then set between fixed pieces of CSS. The arrow
 * beside items with a submenu is sized and placed from the pixel size and the paddings. The mark
 * $ID$ is left in the text as it stands, as the class name that ties most rules to one menu.
 */
#include "output/StyleSheet.h"

#include "platform/WideString.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Output {

namespace {

using namespace std::string_view_literals;

// One step of the size table. Rows must stay in ascending order of points, because the lookup
// takes the first row that is large enough. The pixels are kept as text since one of them, "9.3",
// is not a whole number.
struct CPixelRow {
    int32_t nUpToPoints;
    std::u16string_view strPixels;
};

// The sizes the style page offers, with their pixel texts.
constexpr std::array<CPixelRow, 26> g_aPixelRows = {{
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"},  {11, u"15"}, {12, u"16"},
    {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"},  {18, u"24"},  {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"},  {36, u"48"},  {40, u"53"}, {48, u"64"},
    {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
}};

// The parts are views and own nothing. Temporary strings passed in the list, such as the result of
// ColorToHex, live until the end of the calling statement, so they outlast the copying here; a
// list kept for later would not have that guarantee.
void Append(std::u16string& strOut, std::initializer_list<std::u16string_view> parts)
{
    for (std::u16string_view strPart : parts)
        strOut.append(strPart);
}

// Sums the way the 32-bit arithmetic of the rules does, wrapping instead of overflowing.
int32_t WrappingSum(std::initializer_list<int32_t> values)
{
    // Unsigned addition wraps by definition where signed overflow would be undefined: 2147483647
    // and 1 give -2147483648.
    uint32_t nSum = 0;
    for (int32_t nValue : values)
        nSum += static_cast<uint32_t>(nValue);
    return static_cast<int32_t>(nSum);
}

// Picks the characters that could end the font-family value or its rule, open a string, comment or
// function, or close the style element. Comma and blank are not among them, so "Arial, Verdana"
// stays a list of two fonts, and letters beyond ASCII pass unchanged.
bool NeedsCssEscape(char16_t ch)
{
    if (ch < 0x20 || ch == 0x7F)
        return true;
    switch (ch) {
    case u';':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'<':
    case u'>':
    case u'\\':
    case u'"':
    case u'\'':
    case u'/': return true;
    default: return false;
    }
}

char16_t HexDigit(unsigned nValue)
{
    // Expects 0 to 15; callers shift or mask the value down to four bits first.
    return static_cast<char16_t>(nValue < 10 ? u'0' + nValue : u'A' + nValue - 10);
}

}  // namespace

// Takes the first row that is at least as large, so a size between two rows gets the next larger
// one: 17 points finds the row for 18 and gives "24". Zero and negative sizes fall into the first
// row and give "8"; sizes above 96 match no row and get the "12" below.
std::u16string_view PointsToPixels(int32_t nPoints)
{
    for (const CPixelRow& row : g_aPixelRows) {
        if (nPoints <= row.nUpToPoints)
            return row.strPixels;
    }
    return u"12";
}

// The lowest byte holds red, then come green and blue, so the bytes are written from the lowest
// up: 0x00FF8000 gives "#0080FF". The highest byte is ignored, and each byte takes two digits, so
// the text is seven characters long.
std::u16string ColorToHex(uint32_t crColor)
{
    std::u16string strHex = u"#";
    for (unsigned nShift : {0u, 8u, 16u}) {
        const unsigned nByte = (crColor >> nShift) & 0xFFu;
        strHex.push_back(HexDigit(nByte >> 4));
        strHex.push_back(HexDigit(nByte & 0xFu));
    }
    return strHex;
}

void AppendFontName(std::u16string& strOut, std::u16string_view strFontName)
{
    for (char16_t ch : strFontName) {
        if (!NeedsCssEscape(ch)) {
            strOut.push_back(ch);
            continue;
        }
        // A hex escape always ends with one blank, which the reader takes as part of the escape.
        strOut.push_back(u'\\');
        // Escaped characters do not go beyond 0x7F, so two digits are enough, and a leading zero
        // is left out: '/' (0x2F) becomes "\2F" and a line feed (0x0A) "\A", each with its closing
        // blank. Without that blank, a following letter such as "b" would be read as one more hex
        // digit.
        if (ch >= 0x10)
            strOut.push_back(HexDigit(ch >> 4));
        strOut.push_back(HexDigit(ch & 0xFu));
        strOut.push_back(u' ');
    }
}

// Where rules compete, the more specific selector wins. A submenu is hidden by "li
// .vantra-submenu", and the drilling rules show it again because their selectors name more
// classes; dropping a class from them could leave the submenu hidden. Those rules carry no $ID$,
// unlike the rest.
std::u16string GetCSS(const CStyleSettings& settings)
{
    const std::u16string_view strPixels = PointsToPixels(settings.m_nFontSize);
    // The arrow is a CSS triangle that grows with the font: half the pixel size wide, centred on the text.
    const int32_t nArrow = ParseLeadingInt(strPixels) / 2;
    // A negative padding makes browsers drop the whole declaration, and with it every padding of the
    // item: one stored below 0 (by an older editor, or a JSON menu) is published as 0.
    const int32_t nPaddingTop = std::max(settings.m_nPaddingTop, 0);
    const int32_t nPaddingRight = std::max(settings.m_nPaddingRight, 0);
    const int32_t nPaddingBottom = std::max(settings.m_nPaddingBottom, 0);
    const int32_t nPaddingLeft = std::max(settings.m_nPaddingLeft, 0);
    // With paddings of 10 above and below and 12 points, the pixel text is "16", the arrow 8, and
    // the top (10 + 10 + 8 + 2) / 2 = 15. Very large paddings wrap in the sum, so the result can
    // be negative but is still defined.
    const int32_t nArrowTop = WrappingSum({nPaddingTop, nPaddingBottom, nArrow, 2}) / 2;
    const std::u16string strArrow = FormatDecimal(nArrow);
    // The smallest size in the table, 8 pixels, gives an arrow of 4 and sides of 2, so this stays
    // above 0; a smaller first row would have to keep it so, as CSS drops a negative border width.
    const std::u16string strArrowSide = FormatDecimal(nArrow - 2);
    const std::u16string strText = ColorToHex(settings.m_crText);
    const std::u16string strTextHover = ColorToHex(settings.m_crTextHover);
    const std::u16string strBackgroundHover = ColorToHex(settings.m_crBackgroundHover);

    std::u16string strOut;
    strOut.reserve(4096);
    // This piece stops right after "font-family: " because the name that follows has to go through
    // the escaping and cannot be added as a plain part.
    Append(strOut, {u".$ID$\r\n"
                    u"{\r\n"
                    u"   width: 100%;\r\n"
                    u"   float: left;\r\n"
                    u"   position: relative;\r\n"
                    u"   font-family: "sv});
    AppendFontName(strOut, settings.m_strFontName);
    // Font style 0 is normal, 1 italic, 2 bold and 3 both, so bold is tested as 2 or more and
    // italic as 1 or 3. The arrow is an empty box whose left border has the text colour while its
    // top and bottom borders are transparent, which leaves a triangle pointing right; the back
    // item turns the same triangle by 180 degrees to point left. ":not(:only-child)" limits the
    // arrow to links that have a sibling element in their item, as a submenu is.
    Append(strOut, {u";\r\n"
                    u"   font-size: "sv,
                    strPixels,
                    u"px;\r\n"sv,
                    settings.m_nFontStyle >= 2 ? u"   font-weight: bold;\r\n"sv : u"   font-weight: normal;\r\n"sv,
                    settings.m_nFontStyle == 1 || settings.m_nFontStyle == 3 ? u"   font-style: italic;\r\n"sv
                                                                             : u"   font-style: normal;\r\n"sv,
                    u"}\r\n"
                    u".$ID$ a\r\n"
                    u"{\r\n"
                    u"   text-decoration: none;\r\n"
                    u"}\r\n"
                    u".$ID$ ul \r\n"
                    u"{\r\n"
                    u"   background-color: "sv,
                    ColorToHex(settings.m_crBackground),
                    u";\r\n"
                    u"   list-style: none;\r\n"
                    u"   padding: 0;\r\n"
                    u"   text-align: left;\r\n"
                    u"}\r\n"
                    u".$ID$ li \r\n"
                    u"{\r\n"
                    u"   position: relative;\r\n"
                    u"}\r\n"
                    u".$ID$ li a \r\n"
                    u"{\r\n"
                    u"   display: block;\r\n"
                    u"   position: relative;\r\n"
                    u"   padding: "sv,
                    FormatDecimal(nPaddingTop),
                    u"px "sv,
                    FormatDecimal(nPaddingRight),
                    u"px "sv,
                    FormatDecimal(nPaddingBottom),
                    u"px "sv,
                    FormatDecimal(nPaddingLeft),
                    u"px;\r\n"
                    u"   color: "sv,
                    strText,
                    u";\r\n"
                    u"   outline: none;\r\n"
                    u"}\r\n"
                    u".$ID$ li a:hover \r\n"
                    u"{\r\n"
                    u"   color: "sv,
                    strTextHover,
                    u";\r\n"
                    u"   background-color: "sv,
                    strBackgroundHover,
                    u";\r\n"
                    u"}\r\n"
                    u".$ID$ li.vantra-back > a \r\n"
                    u"{\r\n"
                    u"   padding-left: 30px;\r\n"
                    u"   background: rgba(0,0,0,0.1);\r\n"
                    u"}\r\n"
                    u".$ID$ li.vantra-back > a:hover\r\n"
                    u"{\r\n"
                    u"   background-color: "sv,
                    strBackgroundHover,
                    u";\r\n"
                    u"}\r\n"
                    u".$ID$ li.vantra-back:after,\r\n"
                    u".$ID$ li > a:not(:only-child):after \r\n"
                    u"{\r\n"
                    u"   position: absolute;\r\n"
                    u"   top: "sv,
                    FormatDecimal(nArrowTop),
                    u"px;\r\n"
                    u"   display: inline-block;\r\n"
                    u"   width: 0;\r\n"
                    u"   height: 0;\r\n"
                    u"   margin-left: "sv,
                    strArrow,
                    u"px;\r\n"
                    u"   border-left: "sv,
                    strArrow,
                    u"px solid "sv,
                    strText,
                    u";\r\n"
                    u"   border-top: "sv,
                    strArrowSide,
                    u"px solid transparent;\r\n"
                    u"   border-bottom: "sv,
                    strArrowSide,
                    u"px solid transparent;\r\n"
                    u"   border-right: 0 dotted;\r\n"
                    u"   content: \" \";\r\n"
                    u"}\r\n"
                    u".$ID$ li.vantra-back:after \r\n"
                    u"{\r\n"
                    u"   left: "sv,
                    strArrow,
                    u"px;\r\n"
                    u"   color: "sv,
                    strText,
                    u";\r\n"
                    u"   -webkit-transform: rotate(180deg);\r\n"
                    u"   transform: rotate(180deg);\r\n"
                    u"}\r\n"
                    u".$ID$ li.vantra-back:hover:after,\r\n"
                    u".$ID$ li > a:not(:only-child):hover:after \r\n"
                    u"{\r\n"
                    u"   border-left-color: "sv,
                    strTextHover,
                    u";\r\n"
                    u"}\r\n"
                    u".$ID$ li > a:after \r\n"
                    u"{\r\n"
                    u"   color: rgba(0,0,0,0.15);\r\n"
                    u"   right: 10px;\r\n"
                    u"}\r\n"
                    u".$ID$ .vantra-menu \r\n"
                    u"{\r\n"
                    u"   margin: 0;\r\n"
                    u"   width: 100%;\r\n"
                    u"}\r\n"
                    u".$ID$ li .vantra-submenu \r\n"
                    u"{\r\n"
                    u"   display: none;\r\n"
                    u"}\r\n"
                    // The drilling state: the same for every menu of this kind on the page.
                    u".vantra-menu.vantra-subview li,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subviewopen > a,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subview > a \r\n"
                    u"{\r\n"
                    u"   display: none;\r\n"
                    u"}\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subview,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subview .vantra-submenu,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subviewopen,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subviewopen > .vantra-submenu,\r\n"
                    u".vantra-menu.vantra-subview li.vantra-subviewopen > .vantra-submenu > li \r\n"
                    u"{\r\n"
                    u"   display: block;\r\n"
                    u"}\r\n"
                    u".$ID$ > .vantra-submenu \r\n"
                    u"{\r\n"
                    u"   left: 0;\r\n"
                    u"   margin: 0;\r\n"
                    u"   position: absolute;\r\n"
                    u"   top: 50px;\r\n"
                    u"   width: 100%;\r\n"
                    u"}\r\n"sv});
    return strOut;
}

}  // namespace Output
