/*
 * Checks the address history of a combo box against a user store kept in a temporary configuration
 * folder. Values go into the store first, LoadHistory reads them into the list, and Add puts a
 * text into the edit field and has it remembered. The tests then compare the list entries with the
 * stored values, since both have to agree after an addition. A stored value is the address, a bar
 * and optional extra data.
 */
#include "controls/HistoryCombo.h"
#include "platform/UserStore.h"

#include "tests/support/Pictures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempConfigHome.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// LoadHistory gets only the last part, "URL_History"; the combo has to arrive at this full key by
// itself, or the fixture and the control would not see the same values.
const std::u16string g_strKey = u"Software\\Vantra\\vantra\\URL_History";

// The value names repeat the key's name with a number from 0, so the first is URL_History0.
std::u16string Name(int n)
{
    return u"URL_History" + QString::number(n).toStdU16String();
}

// Named after the control it tests; the control itself is ::CHistoryCombo here.
class CHistoryCombo : public ::testing::Test {
protected:
    // An empty string is written as an empty value, which is not the same as leaving the value
    // out.
    void Store(const std::vector<std::u16string>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            m_Store.WriteValue(g_strKey, Name(int(i)), values[i]);
    }
    std::optional<std::u16string> Stored(int n) const { return m_Store.ReadValue(g_strKey, Name(n)); }
    std::vector<QString> Entries() const
    {
        std::vector<QString> entries;
        for (int i = 0; i < m_Combo.count(); ++i)
            entries.push_back(m_Combo.itemText(i));
        return entries;
    }
    // Gives the index of the new or already present entry, or -1 if the text is not remembered.
    int Add(const QString& strText)
    {
        m_Combo.setEditText(strText);
        return m_Combo.AddToHistory();
    }

    // Declared first, so it is set up before the store and the combo and outlives them both.
    CTempConfigHome m_Home;
    CUserStore m_Store;
    ::CHistoryCombo m_Combo;
};

TEST_F(CHistoryCombo, AFirstRunStoresTheAddressFollowedByABar)
{
    m_Combo.LoadHistory(u"URL_History");
    EXPECT_EQ(m_Combo.count(), 0);
    EXPECT_EQ(m_Combo.GetHistoryName(), u"URL_History");
    EXPECT_EQ(Add("http://www.example.com/"), 0);
    EXPECT_EQ(Stored(0), u"http://www.example.com/|");
    EXPECT_EQ(Stored(1), std::nullopt);
}

TEST_F(CHistoryCombo, PageLinksTheBareWebPrefixAndBlanksAreNotRemembered)
{
    m_Combo.LoadHistory(u"URL_History");
    const std::pair<const char*, bool> cases[] = {
        {"http://", false},
        {"  http://  ", false},
        {"./shoes.html", false},
        {"../a./b", false},
        {"   ", false},
        {"", false},
        {"HTTP://", true},
        {"mailto:", true},
        {"mailto:ann@example.com", true},
        {"file:///home/ann/price list.pdf", true},
    };
    // Goes up only for remembered texts, so the four of them have to get the indexes 0 to 3
    // without gaps.
    int nExpected = 0;
    for (const auto& [szText, bRemembered] : cases)
        EXPECT_EQ(Add(szText), bRemembered ? nExpected++ : -1) << szText;
    EXPECT_EQ(Entries(), (std::vector<QString>{"HTTP://", "mailto:", "mailto:ann@example.com",
                                               "file:///home/ann/price list.pdf"}));
}

TEST_F(CHistoryCombo, TheTextIsTrimmedAndADuplicateInAnotherCaseIsFoundNotAdded)
{
    Store({u"http://a.example/|", u"HTTP://Example.com/|keep"});
    m_Combo.LoadHistory(u"URL_History");
    // Spaces and the tab are trimmed and letter case is ignored, so this finds entry 1. The entry
    // keeps its old spelling and its data "keep", in the list and in the store.
    EXPECT_EQ(Add("  http://example.COM/ \t"), 1);
    EXPECT_EQ(Entries(), (std::vector<QString>{"http://a.example/", "HTTP://Example.com/"}));
    EXPECT_EQ(m_Combo.GetEntryData(1), u"keep");
    EXPECT_EQ(Stored(1), u"HTTP://Example.com/|keep");
    EXPECT_EQ(Add(" https://b.example "), 2);
    EXPECT_EQ(Stored(2), u"https://b.example|");
}

TEST_F(CHistoryCombo, TheSeventeenthAddressDropsTheOldest)
{
    std::vector<std::u16string> values;
    for (int i = 0; i < 16; ++i)
        values.push_back(u"http://site" + Name(i) + u".example/|");
    Store(values);
    m_Combo.LoadHistory(u"URL_History");
    ASSERT_EQ(m_Combo.count(), 16);
    // The list holds 16 entries. The one at 0 goes, the others move down by one, so value 0 now
    // holds what was values[1], and the new address takes index 15. Nothing is written as value
    // 16.
    EXPECT_EQ(Add("http://new.example/"), 15);
    EXPECT_EQ(m_Combo.count(), 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Stored(i), values[size_t(i) + 1]);
    EXPECT_EQ(Stored(15), u"http://new.example/|");
    EXPECT_EQ(Stored(16), std::nullopt);
}

TEST_F(CHistoryCombo, LoadingStopsAtTheFirstMissingEmptyOrOverlongValue)
{
    // 259 characters is the longest value that loads. One of 260 is not cut short but ends the
    // loading, so the "c|" behind it is not read either.
    const std::u16string strLongest(259, u'x');
    const std::u16string strTooLong(260, u'y');
    const std::vector<std::pair<std::vector<std::u16string>, std::vector<QString>>> cases = {
        // values 0 to 2 and 4, without 3
        {{u"a|", u"b|", u"c|", u"", u"e|"}, {"a", "b", "c"}},
        {{u"a|", u"", u"c|"}, {"a"}},
        {{strLongest, strTooLong, u"c|"}, {QString(259, u'x')}},
        {{u"a|b|c", u"plain", u"|only data"}, {"a", "plain", ""}},
    };
    for (const auto& [values, expected] : cases) {
        // A fresh folder, store and combo for each case, so that values left by a longer case
        // cannot fill the gaps of a shorter one.
        CTempConfigHome home;
        CUserStore store;
        for (size_t i = 0; i < values.size(); ++i) {
            // Leaves out only an empty value at 3, which makes it missing in the first case; the
            // empty one at 1 in the second case is really written. Both end the loading.
            if (!values[i].empty() || i != 3)
                store.WriteValue(g_strKey, Name(int(i)), values[i]);
        }
        ::CHistoryCombo combo;
        combo.LoadHistory(u"URL_History");
        std::vector<QString> entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.push_back(combo.itemText(i));
        EXPECT_EQ(entries, expected);
        // Picks the last case. "a|b|c" splits into the text "a" and the data "b", without the
        // third part; "plain" has no bar and so no data. "|only data" still loads, as only an
        // empty value stops the loading, not an empty text.
        if (combo.count() == 3 && expected[0] == "a" && expected[1] == "plain") {
            EXPECT_EQ(combo.GetEntryData(0), u"b");
            EXPECT_EQ(combo.GetEntryData(1), u"");
        }
    }
}

TEST_F(CHistoryCombo, LoadingLeavesTheEditTextAlone)
{
    Store({u"http://a.example/|"});
    m_Combo.setEditText("mailto:ann@example.com");
    m_Combo.LoadHistory(u"URL_History");
    EXPECT_EQ(m_Combo.count(), 1);
    EXPECT_EQ(m_Combo.currentText(), "mailto:ann@example.com");
}

TEST_F(CHistoryCombo, EveryOkRewritesTheListAndLeavesHigherValuesAlone)
{
    // Loading stops at the empty value 1, so the list starts with one entry and the next new
    // address takes index 1. Value 2 is neither read nor removed; once value 1 is filled, a later
    // load would reach it.
    Store({u"http://a.example/|", u"", u"http://stale.example/|"});
    m_Combo.LoadHistory(u"URL_History");
    EXPECT_EQ(Add("http://A.example/"), 0);
    EXPECT_EQ(Stored(0), u"http://a.example/|");
    EXPECT_EQ(Add("http://b.example/"), 1);
    EXPECT_EQ(Stored(1), u"http://b.example/|");
    EXPECT_EQ(Stored(2), u"http://stale.example/|");
}

TEST_F(CHistoryCombo, AStoreThatCannotBeOpenedGivesNoHistoryAndIsPassedOver)
{
    // The stream does not create folders, so the configuration folder has to exist first. A plain
    // file then stands where the key's path needs a folder, and the key cannot be opened.
    std::filesystem::create_directories(m_Home.Folder());
    std::ofstream(m_Home.Folder() / "vantra") << "a file, not a folder";
    m_Combo.LoadHistory(u"URL_History");
    EXPECT_EQ(m_Combo.GetHistoryName(), u"");
    // The address still enters the list in memory, hence index 0 and not -1.
    EXPECT_EQ(Add("http://a.example/"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Home.Folder() / "vantra"));
}

TEST_F(CHistoryCombo, Picture)
{
    Store({u"https://www.example.com/|", u"mailto:ann@example.com|", u"file:///home/ann/price list.pdf|"});
    QDialog dlg;
    auto* pLayout = new QVBoxLayout(&dlg);
    auto* pCombo = new ::CHistoryCombo(&dlg);
    pCombo->setMinimumWidth(280);
    pLayout->addWidget(pCombo);
    pCombo->LoadHistory(u"URL_History");
    pCombo->setEditText("https://www.example.com/shop");
    dlg.show();
    EXPECT_TRUE(SavePicture(PictureOf(dlg), "CHistoryCombo"));
    pCombo->showPopup();
    // The open list is a separate window, so it is drawn by itself and stacked under the dialog.
    EXPECT_TRUE(SavePicture(Stacked(PictureOf(dlg), PictureOf(*pCombo->view()->window())), "CHistoryCombo-list"));
    pCombo->hidePopup();
}

}  // namespace
