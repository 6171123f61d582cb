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
    Output::AppendMeasured(strOut, [&](auto& sink) {
        sink.Append(u"literal ");
        sink.Append(strView);
        sink.Repeat(3, u'-');
        sink.Push(u'!');
    });
    EXPECT_EQ(strOut, u"head literal view ---!");
}

TEST(MarkupSinks, PassesThatDisagreeFallBackToPlainWriting)
{
    for (int nExtra : {-3, 5, 40000}) {
        int nPass = 0;
        std::u16string strOut = u"x";
        Output::AppendMeasured(strOut, [&](auto& sink) {
            // The first pass measures 10 characters; the second writes more or fewer.
            const size_t nCount = nPass++ == 0 ? 10 : static_cast<size_t>(10 + nExtra);
            sink.Repeat(nCount, u'a');
        });
        EXPECT_EQ(strOut, u"x" + std::u16string(static_cast<size_t>(10 + nExtra), u'a')) << nExtra;
    }

    // A sink that runs out of room refuses the rest instead of writing past it.
    std::u16string strTarget = u"ab";
    Output::CBufferSink sink(strTarget, 4);
    sink.Append(u"cd");
    sink.Append(u"efg");
    sink.Push(u'h');
    EXPECT_FALSE(sink.Filled());
    EXPECT_LE(strTarget.size(), 6u);
    EXPECT_EQ(strTarget.substr(0, 4), u"abcd");
}
