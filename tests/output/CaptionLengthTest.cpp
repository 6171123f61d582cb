// The chunked caption counter and the caption writer against their plain forms.
#include "output/CaptionLength.h"
#include "output/CaptionWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(CaptionLength, PlainFormCountsEntitiesAndRefusesNonAscii)
{
    EXPECT_EQ(Output::AsciiCaptionLengthPlainly(u""), 0u);
    EXPECT_EQ(Output::AsciiCaptionLengthPlainly(u"a b&c<d>"), 8u + 5 + 4 + 3 + 3);
    EXPECT_EQ(Output::AsciiCaptionLengthPlainly(u"\u00DCber"), std::nullopt);
}

#if defined(VANTRA_CAPTION_CHUNKS)
TEST(CaptionLength, ChunksCountAsThePlainFormAtEveryLengthAndPosition)
{
    // Every length around the chunk sizes, with one special character moved through each position:
    // the masked last chunk must count a character exactly once wherever it lies.
    for (size_t nLength = 0; nLength <= 41; ++nLength) {
        for (const char16_t chSpecial : {u' ', u'&', u'<', u'>', u'\u0080', u'\uFFFF', u'x'}) {
            for (size_t nAt = 0; nAt < std::max<size_t>(nLength, 1); ++nAt) {
                std::u16string strCaption(nLength, u'a');
                if (nAt < nLength)
                    strCaption[nAt] = chSpecial;
                EXPECT_EQ(Output::AsciiCaptionLengthInChunks(strCaption), Output::AsciiCaptionLengthPlainly(strCaption))
                    << "length " << nLength << ", at " << nAt << ", character " << int(chSpecial);
            }
        }
    }
    // Blanks only, the most a lane gains, up to the longest caption counted in chunks and past it,
    // where the plain form counts.
    for (const size_t nLength : {4096 * 8 - 1, 4096 * 8, 4096 * 8 + 3, 8192 * 8 + 3}) {
        const std::u16string strLong(nLength, u' ');
        EXPECT_EQ(Output::AsciiCaptionLengthInChunks(strLong), strLong.size() * 6) << nLength;
    }
}
#endif

namespace {

// The written form built from the table one character at a time.
std::u16string WrittenByTable(std::u16string_view strCaption)
{
    std::u16string strOut;
    for (char16_t ch : strCaption) {
        const auto& entry = Output::g_captionTable.aEntries[ch];
        strOut.append(entry.aText, entry.nLength);
    }
    return strOut;
}

}  // namespace

// The caption writer against the written form built from the table one character at a time, with
// every kind of character at every position around the chunk size, and two of them side by side.
TEST(CaptionWriter, WritesWhatTheTableSaysAtEveryLengthAndPosition)
{
    auto expected = [](const std::u16string& strCaption) { return WrittenByTable(strCaption); };
    for (size_t nLength = 0; nLength <= 27; ++nLength) {
        for (const char16_t chSpecial : {u' ', u'&', u'<', u'>', u'\u0080', u'\uFFFF', u'x'}) {
            for (size_t nAt = 0; nAt < std::max<size_t>(nLength, 1); ++nAt) {
                std::u16string strCaption(nLength, u'a');
                if (nAt < nLength)
                    strCaption[nAt] = chSpecial;
                if (nAt + 1 < nLength)
                    strCaption[nAt + 1] = u' ';
                std::u16string strOut(Output::CaptionRoom(nLength), u'?');
                char16_t* pEnd = Output::WriteAsciiCaption(strOut.data(), strCaption);
                if (chSpecial >= 0x80 && nAt < nLength) {
                    EXPECT_EQ(pEnd, nullptr) << "length " << nLength << ", at " << nAt;
                    continue;
                }
                ASSERT_NE(pEnd, nullptr) << "length " << nLength << ", at " << nAt;
                EXPECT_EQ(std::u16string(strOut.data(), pEnd), expected(strCaption))
                    << "length " << nLength << ", at " << nAt << ", character " << int(chSpecial);
            }
        }
    }
    // The longest form fills the room it was given and no more.
    const std::u16string strBlanks(19, u' ');
    std::u16string strOut(Output::CaptionRoom(strBlanks.size()), u'?');
    EXPECT_EQ(Output::WriteAsciiCaption(strOut.data(), strBlanks) - strOut.data(), 19 * 6);
}

#if defined(VANTRA_SHORT_CAPTIONS)
// A short caption is read in two blocks of 16 characters, past its end: whatever lies there, it is
// counted and written as the plain forms have it, at every length up to the longest short one, with
// every kind of character at every position, a blank beside it, and runs longer than a block.
TEST(CaptionWriter, ShortCaptionsIgnoreWhatLiesPastTheirEnd)
{
    EXPECT_FALSE(Output::IsShortCaption(u"", 64));
    EXPECT_TRUE(Output::IsShortCaption(u"a", Output::g_nShortCaptionPastEnd));
    EXPECT_FALSE(Output::IsShortCaption(u"a", Output::g_nShortCaptionPastEnd - 1));
    EXPECT_TRUE(Output::IsShortCaption(std::u16string(32, u'a'), 64));
    EXPECT_FALSE(Output::IsShortCaption(std::u16string(33, u'a'), 64));

    for (size_t nLength = 1; nLength <= Output::g_nShortCaption; ++nLength) {
        for (const char16_t chSpecial : {u' ', u'&', u'<', u'>', u'=', u'\u0080', u'\u0100', u'\uFFFF'}) {
            for (const char16_t chPast : {u' ', u'<', u'\u00E9', u'\u8000'}) {
                for (size_t nAt = 0; nAt < nLength; ++nAt) {
                    std::u16string strBuffer(nLength + Output::g_nShortCaption, chPast);
                    std::fill_n(strBuffer.begin(), nLength, u'a');
                    strBuffer[nAt] = chSpecial;
                    if (nAt + 2 < nLength)
                        strBuffer[nAt + 2] = u' ';
                    const std::u16string_view strCaption(strBuffer.data(), nLength);
                    const std::string strCase = "length " + std::to_string(nLength) + ", at " + std::to_string(nAt) +
                                                ", character " + std::to_string(int(chSpecial)) + ", past " +
                                                std::to_string(int(chPast));
                    EXPECT_EQ(Output::ShortAsciiCaptionLength(strCaption),
                              Output::AsciiCaptionLengthPlainly(strCaption))
                        << strCase;
                    std::u16string strOut(Output::CaptionRoom(nLength), u'?');
                    char16_t* pEnd = Output::WriteShortAsciiCaption(strOut.data(), strCaption);
                    if (chSpecial >= 0x80) {
                        EXPECT_EQ(pEnd, nullptr) << strCase;
                        continue;
                    }
                    ASSERT_NE(pEnd, nullptr) << strCase;
                    EXPECT_EQ(std::u16string(strOut.data(), pEnd), WrittenByTable(strCaption)) << strCase;
                }
            }
        }
    }
    // Blanks only: as many steps as characters, the longest form, which fills the room given and no more.
    const std::u16string strBlanks(2 * Output::g_nShortCaption, u' ');
    const std::u16string_view strCaption(strBlanks.data(), Output::g_nShortCaption);
    std::u16string strOut(Output::CaptionRoom(strCaption.size()), u'?');
    EXPECT_EQ(Output::WriteShortAsciiCaption(strOut.data(), strCaption) - strOut.data(), 32 * 6);
    EXPECT_EQ(Output::ShortAsciiCaptionLength(strCaption), 32u * 6);
}
#endif
