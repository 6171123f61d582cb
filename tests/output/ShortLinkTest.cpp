// The short link check, which reads past the link's end, against a check of each character.
#include "output/ShortLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#if defined(VANTRA_SHORT_LINKS)
// Whatever lies past its end, a short link is plain exactly when none of its own characters is a
// control character or a double quote; a plain one is copied whole, in the room it asks for, at
// every length up to the longest short one (one block and two that overlap) and with every kind of
// character at every position.
TEST(ShortLink, OnlyItsOwnCharactersDecide)
{
    EXPECT_FALSE(Output::IsShortLink(u"", 64));
    EXPECT_TRUE(Output::IsShortLink(u"a", Output::g_nShortLinkPastEnd));
    EXPECT_FALSE(Output::IsShortLink(u"a", Output::g_nShortLinkPastEnd - 1));
    EXPECT_TRUE(Output::IsShortLink(std::u16string(64, u'a'), 62));
    EXPECT_FALSE(Output::IsShortLink(std::u16string(65, u'a'), 64));

    auto needsEncoding = [](char16_t ch) { return ch < 0x20 || ch == 0x7F || ch == u'"'; };
    for (size_t nLength = 1; nLength <= Output::g_nShortLink; ++nLength) {
        for (const char16_t ch : {u'\0', u'\t', u'\x1F', u' ', u'"', u'\x7F', u'\x80', u'\u8000', u'\uFFFF'}) {
            for (const char16_t chPast : {u'"', u'\t', u'a'}) {
                for (size_t nAt = 0; nAt < nLength; ++nAt) {
                    std::u16string strBuffer(nLength + Output::g_nShortLink, chPast);
                    std::fill_n(strBuffer.begin(), nLength, u'a');
                    strBuffer[nAt] = ch;
                    const std::u16string_view strLink(strBuffer.data(), nLength);
                    const bool bPlain = std::none_of(strLink.begin(), strLink.end(), needsEncoding);
                    const std::string strCase = "length " + std::to_string(nLength) + ", at " + std::to_string(nAt) +
                                                ", character " + std::to_string(int(ch)) + ", past " +
                                                std::to_string(int(chPast));
                    EXPECT_EQ(Output::IsPlainShortLink(strLink), bPlain) << strCase;
                    std::u16string strOut(Output::ShortLinkRoom(strLink), u'?');
                    char16_t* pEnd = Output::CopyPlainShortLink(strOut.data(), strLink);
                    EXPECT_EQ(pEnd != nullptr, bPlain) << strCase;
                    if (pEnd) {
                        EXPECT_EQ(std::u16string_view(strOut.data(), pEnd), strLink) << strCase;
                    }
                }
            }
        }
    }
}
#endif
