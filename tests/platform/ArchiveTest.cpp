/*
 * Fixes the bytes that CArchive writes for counts and strings, and reads them back, at the lengths
 * where the encoding changes its form. Stored runs a lambda on an archive over an empty vector,
 * Bytes spells out the expected result, and a second archive over the stored bytes does the
 * reading. What was written is complete in the vector only after Flush or the end of the archive.
 * Input that is cut short or claims too much must throw CArchiveException with a cause and an
 * offset. The later tests cover files and how the buffer grows.
 */
#include "boundary/Archive.h"
#include "platform/CompactString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& store)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    store(ar);
    // The return value is made before the archive is destroyed, so its destructor would come too
    // late to complete the bytes handed back.
    ar.Flush();
    return bytes;
}

// Takes int so that character literals and values above 0x7F can stand in one braced list without
// narrowing errors.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

}  // namespace

TEST(Archive, CountEncodingsAtTheirThresholds)
{
    struct Case {
        uint64_t nCount;
        std::vector<uint8_t> expected;
    };
    // A count takes two bytes, low byte first, as long as it is below 0xFFFF. That value is the
    // sign that a wider field follows, so 0xFFFF itself already needs the four-byte form. The same
    // happens again at 0xFFFFFFFF, which moves on to eight bytes behind both signs.
    const Case aCases[] = {
        {4, Bytes({0x04, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0xFFFFFFFE, Bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF})},
        {0xFFFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
    };
    for (const Case& c : aCases) {
        const std::vector<uint8_t> bytes = Stored([&](CArchive& ar) { ar.WriteCount(c.nCount); });
        EXPECT_EQ(bytes, c.expected) << c.nCount;
        CArchive in{std::span<const uint8_t>(bytes)};
        EXPECT_EQ(in.ReadCount(), c.nCount);
    }
}

TEST(Archive, StringEncodingsAtTheirThresholds)
{
    // FF FE FF announces 16-bit characters, 05 is the length in characters, and the text follows
    // low byte first without a terminator. An empty string still writes the announcement and a
    // zero length.
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteString(u"Arial"); }),
              Bytes({0xFF, 0xFE, 0xFF, 0x05, 0x41, 0, 0x72, 0, 0x69, 0, 0x61, 0, 0x6C, 0}));
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteString(u""); }), Bytes({0xFF, 0xFE, 0xFF, 0x00}));

    struct Case {
        size_t nLength;
        std::vector<uint8_t> header;
    };
    // One byte holds lengths up to 254, since FF leads to the 16-bit length. That ends at 65533,
    // one earlier than for WriteCount: 0xFFFE in this place is the mark for 16-bit characters, so
    // 65534 goes to the 32-bit form.
    const Case aCases[] = {
        {254, Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
        {255, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : aCases) {
        const std::u16string strValue(c.nLength, u'x');
        const std::vector<uint8_t> bytes = Stored([&](CArchive& ar) { ar.WriteString(strValue); });
        // Asserted first because std::equal below takes the header's length for granted in the
        // stored bytes.
        ASSERT_EQ(bytes.size(), c.header.size() + 2 * c.nLength);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin())) << c.nLength;
        CArchive in{std::span<const uint8_t>(bytes)};
        EXPECT_EQ(in.ReadString(), strValue);
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
}

TEST(Archive, ReadsEightBitStringsAsWindows1252)
{
    // Length byte without marker; and the long 8-bit form FF + 16-bit length.
    std::vector<uint8_t> bytes = Bytes({0x03, 'C', 0xE9, 0x80});
    bytes.insert(bytes.end(), {0xFF, 0x02, 0x00, 'o', 'k'});
    CArchive ar{std::span<const uint8_t>(bytes)};
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two apart.
    EXPECT_EQ(ar.ReadString(), u"C\u00E9\u20AC");
    EXPECT_EQ(ar.ReadCompactString().View(), u"ok");
}

TEST(Archive, EndOfDataRaisesWithTheFieldsOffset)
{
    // The string claims three characters, six bytes, but only two follow. The offset reported is
    // 4, where the string starts behind the integer, and not the place where the data ran out.
    const std::vector<uint8_t> bytes = Bytes({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00});
    CArchive ar{std::span<const uint8_t>(bytes)};
    int32_t nValue = 0;
    ar >> nValue;
    EXPECT_EQ(nValue, 1);
    try {
        ar.ReadString();
        FAIL() << "a string cut short must raise";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_nOffset, 4u);
    }
}

TEST(Archive, HugeClaimsFailWithoutAllocating)
{
    // A 2^60-character string and a four-billion-element count in a few bytes.
    const std::vector<uint8_t> hugeString =
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x10});
    CArchive arString{std::span<const uint8_t>(hugeString)};
    EXPECT_THROW(arString.ReadString(), CArchiveException);

    const std::vector<uint8_t> hugeCount = Bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    CArchive arCount{std::span<const uint8_t>(hugeCount)};
    try {
        // Four bytes are left for 0xFFFFFFFE elements. The argument is what makes the count fail:
        // CountEncodingsAtTheirThresholds reads the same count without one and gets it back.
        arCount.ReadCount(11);
        FAIL() << "an impossible count must raise";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badCount);
        EXPECT_EQ(e.m_nOffset, 0u);
    }
}

TEST(Archive, FileArchivesMatchBufferArchives)
{
    std::u16string strLong(100000, u'z');  // crosses the file buffer's refills
    std::FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    {
        CArchive ar(pFile, CArchive::store);
        ar << int32_t{-5};
        ar.WriteString(strLong);
        ar.WriteCount(70000);
        ar.Flush();
        // The integer takes 4 bytes, the string 6 of marks and 4 of length before its 200000
        // bytes, and the count 6, as 70000 exceeds 16 bits.
        EXPECT_EQ(ar.GetPosition(), 4u + 10u + 200000u + 6u);
    }
    // C streams need a repositioning call between writing and reading, and the load has to start
    // at the first byte.
    std::rewind(pFile);
    CArchive ar(pFile, CArchive::load);
    EXPECT_EQ(ar.GetRemaining(), 4u + 10u + 200000u + 6u);
    int32_t nValue = 0;
    ar >> nValue;
    EXPECT_EQ(nValue, -5);
    EXPECT_EQ(ar.ReadString(), strLong);
    EXPECT_EQ(ar.ReadCount(), 70000u);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_THROW(ar >> nValue, CArchiveException);
    std::fclose(pFile);
}

// A byte buffer is written in place, a step ahead at a time: what it already held stays in front,
// the position counts this archive's bytes only, and a buffer reused at the right capacity is
// filled without moving.
TEST(Archive, BufferArchivesAppendInPlace)
{
    const std::u16string strLong(3000, u'q');  // longer than a step, and than a short string
    auto store = [&](CArchive& ar) {
        // The remainder gives string lengths from 0 to 6, so the writes meet the end of a step at
        // varying offsets.
        for (int n = 0; n < 500; ++n) {
            ar.WriteStrings({u"Caption", u"", strLong.substr(0, static_cast<size_t>(n % 7))});
            ar << int32_t{n};
        }
        ar.WriteStrings({u"x", strLong});
        ar.WriteCount(3);
    };
    const std::vector<uint8_t> plain = Stored(store);

    std::vector<uint8_t> bytes = {1, 2, 3};
    {
        CArchive ar(bytes);
        store(ar);
        EXPECT_EQ(ar.GetPosition(), plain.size());
    }  // the archive's end hands over what it wrote
    ASSERT_EQ(bytes.size(), 3 + plain.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), Bytes({1, 2, 3}));
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), bytes.begin() + 3));

    // Sizing and then clearing leaves an empty vector that keeps its capacity. An equal data
    // pointer at the end then proves that nothing was reallocated.
    std::vector<uint8_t> reused(plain.size());
    reused.clear();
    const uint8_t* pData = reused.data();
    CArchive ar(reused);
    store(ar);
    ar.Flush();
    EXPECT_EQ(reused, plain);
    EXPECT_EQ(reused.data(), pData);
}

TEST(Archive, RoomMadeAheadKeepsWhatWasWrittenAndMovesNoLaterWrite)
{
    std::vector<uint8_t> bytes = {7};
    CArchive ar(bytes);
    ar.WriteStrings({u"before", u""});
    ar.ReserveAhead(100000);  // a hint larger than what follows, from within a step of the buffer
    // Taken after the hint, which may itself move the buffer. The 2000 integers need 8000 bytes,
    // well inside the 100000 asked for, so this address must hold until the end.
    const uint8_t* pData = bytes.data();
    for (int n = 0; n < 2000; ++n)
        ar << int32_t{n};
    ar.ReserveAhead(4);  // room there already: nothing moves
    ar.WriteString(u"after");
    ar.Flush();
    EXPECT_EQ(bytes.data(), pData);

    std::vector<uint8_t> expected = {7};
    CArchive plain(expected);
    plain.WriteStrings({u"before", u""});
    for (int n = 0; n < 2000; ++n)
        plain << int32_t{n};
    plain.WriteString(u"after");
    plain.Flush();
    EXPECT_EQ(bytes, expected);
}

TEST(Archive, WriteStringsWritesEachStringInTurn)
{
    const std::u16string strLong(300, u'w');  // the 255 and more form
    const std::vector<uint8_t> oneByOne = Stored([&](CArchive& ar) {
        // The third view is default-made and has a null data pointer. It must give the same bytes
        // as the empty literal in the list below.
        for (std::u16string_view strValue : {std::u16string_view(u"a"), std::u16string_view(strLong),
                                             std::u16string_view(), std::u16string_view(u"\u00E9t\u00E9")})
            ar.WriteString(strValue);
    });
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteStrings({u"a", strLong, u"", u"\u00E9t\u00E9"}); }), oneByOne);
    EXPECT_EQ(Stored([](CArchive& ar) {
                  ar.WriteStrings({u"ab", u""});
              }),
              Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x61, 0, 0x62, 0, 0xFF, 0xFE, 0xFF, 0x00}));
}
