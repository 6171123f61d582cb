// The chunked caption counter against the plain form that other compilers build.
#include "CaptionLength.h"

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
    // Past the limit of the 16-bit lanes the plain form counts.
    const std::u16string strLong(8192 * 8 + 3, u' ');
    EXPECT_EQ(Output::AsciiCaptionLengthInChunks(strLong), strLong.size() * 6);
}
#endif
