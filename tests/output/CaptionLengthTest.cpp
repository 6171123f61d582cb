// The chunked caption counter and the caption writer against their plain forms.
#include "output/CaptionLength.h"
#include "output/CaptionWriter.h"

#include <gtest/gtest.h>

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

// The caption writer against the written form built from the table one character at a time, with
// every kind of character at every position around the chunk size, and two of them side by side.
TEST(CaptionWriter, WritesWhatTheTableSaysAtEveryLengthAndPosition)
{
    auto expected = [](const std::u16string& strCaption) {
        std::u16string strOut;
        for (char16_t ch : strCaption) {
            const auto& entry = Output::g_captionTable.aEntries[ch];
            strOut.append(entry.aText, entry.nLength);
        }
        return strOut;
    };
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
