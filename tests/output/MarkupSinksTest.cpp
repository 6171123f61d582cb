// The markup's two-pass writing: copies of every short length, and a second pass that disagrees
// with the first never writes past what was measured.
#include "output/MarkupSinks.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(MarkupSinks, CopiesEveryLength)
{
    std::u16string strSource(80, u'\0');
    std::iota(strSource.begin(), strSource.end(), u'A');
    for (size_t nCount = 0; nCount <= strSource.size(); ++nCount) {
        std::u16string strTarget(strSource.size() + 2, u'.');
        Output::CopyCharacters(strTarget.data() + 1, strSource.data(), nCount);
        EXPECT_EQ(strTarget, u"." + strSource.substr(0, nCount) + std::u16string(strSource.size() + 1 - nCount, u'.'))
            << nCount;
    }
}

TEST(MarkupSinks, MeasuredTextIsWrittenInPlace)
{
    std::u16string strOut = u"head ";
    const std::u16string strView = u"view ";
    Output::AppendMeasured(strOut, [&](auto sink) {
        return Output::WritePart(
            sink, [] { return 64; },
            [&](auto& part) {
                part.Append(u"literal ");
                part.Append(strView);
                part.Blanks(3);
                part.Push(u'!');
            });
    });
    EXPECT_EQ(strOut, u"head literal view    !");
}

TEST(MarkupSinks, PassesThatDisagreeFallBackToPlainWriting)
{
    for (int nExtra : {-3, 5, 40000}) {
        int nPass = 0;
        std::u16string strOut = u"x";
        Output::AppendMeasured(strOut, [&](auto sink) {
            // The first pass measures 10 characters; the second writes more or fewer.
            const std::u16string strText(nPass++ == 0 ? 10 : static_cast<size_t>(10 + nExtra), u'a');
            return Output::WritePart(
                sink, [&] { return strText.size(); }, [&](auto& part) { part.Append(strText); });
        });
        EXPECT_EQ(strOut, u"x" + std::u16string(static_cast<size_t>(10 + nExtra), u'a')) << nExtra;
    }

    // A part that may not fit is written with checks: what does not fit is refused, and so is
    // everything after it, instead of being written past the end.
    std::u16string strTarget = u"ab....??";
    Output::CBufferSink sink(strTarget.data() + 2, strTarget.data() + 6);
    sink = Output::WritePart(
        sink, [] { return 100; },
        [](auto& part) {
            part.Append(u"cd");
            part.Append(u"efg");
            part.Push(u'h');
        });
    EXPECT_FALSE(sink.Ends(strTarget.data() + 6));
    EXPECT_EQ(strTarget, u"abcd..??");
    sink = Output::WritePart(
        sink, [] { return 1; }, [](auto& part) { part.Push(u'i'); });
    EXPECT_FALSE(sink.Ends(strTarget.data() + 6));
    EXPECT_EQ(strTarget, u"abcd..??");
}
