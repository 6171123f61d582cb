/*
 * Exercises the two-way exchange between a dialog's members and its controls, and the strict
 * integer parser behind it. Creating the dialog loads the members into the controls;
 * UpdateData(false) loads again and UpdateData(true) saves, both through the one DoDataExchange. A
 * field that does not parse ends the save with a message box, whose answer has to be queued before
 * the call that raises it. OK saves and closes only on success, while Cancel closes without
 * saving.
 */
#include "platform/qtwidgets/DataExchange.h"
#include "platform/qtwidgets/Dialog.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/NativeDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct CIntCase {
    const char16_t* szText;
    bool bParses;
    int32_t nValue;
};

TEST(DataExchange, IntegerFieldsAcceptOnlyAWholeInteger)
{
    // Blanks around the number and a plus sign are accepted, so "  +7 " gives 7, but anything left
    // over after the digits is refused. Both ends of the 32-bit range are tried together with
    // their first neighbours outside. The lowest value is written as a subtraction because
    // 2147483648 alone does not fit a 32-bit int.
    const CIntCase cases[] = {
        {u"12", true, 12},
        {u"-5", true, -5},
        {u"250", true, 250},
        {u"  +7 ", true, 7},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"12px", false, 0},
        {u"1 2", false, 0},
        {u"", false, 0},
        {u" ", false, 0},
        {u"-", false, 0},
        {u"0x10", false, 0},
    };
    for (const CIntCase& testCase : cases) {
        // 99 occurs in no case, so finding it afterwards proves that a failed parse leaves the
        // caller's value alone.
        int32_t nValue = 99;
        EXPECT_EQ(ParseExchangeInt(testCase.szText, nValue), testCase.bParses)
            << std::u16string(testCase.szText).size();
        EXPECT_EQ(nValue, testCase.bParses ? testCase.nValue : 99);
    }
}

// A dialog with two integer fields, a text, a list-only and an editable combo box.
class CFieldsDlg : public CDialog {
public:
    CFieldsDlg() : CDialog(100) {}

    // The initial values double as the expected control contents after Create().
    int32_t m_nFirst = 1;
    int32_t m_nSecond = 2;
    std::u16string m_strText = u"text";
    int32_t m_nStyle = 1;
    std::u16string m_strAddress = u"http://";

protected:
    // The control numbers 10 to 14 must agree with those in DoDataExchange, because an exchange
    // with a number no control has throws.
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.SetClientSize(200, 100);
        dlg.Add<QLineEdit>(10, 7, 7, 50, 14);
        dlg.Add<QLineEdit>(11, 7, 25, 50, 14);
        dlg.Add<QLineEdit>(12, 7, 43, 50, 14);
        auto* pStyle = dlg.Add<QComboBox>(13, 70, 7, 60, 60);
        pStyle->addItems({"normal", "italic", "bold"});
        auto* pAddress = dlg.Add<QComboBox>(14, 70, 25, 100, 60);
        pAddress->setEditable(true);
        dlg.AddButton(IDOK, u"OK", 90, 80, 50, 14, true);
        dlg.AddButton(IDCANCEL, u"Cancel", 143, 80, 50, 14);
    }
    // Runs for loading and for saving alike; pDX carries the direction. The order matters when a
    // field fails: members above it are already saved, those below keep their old values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 10, m_nFirst);
        DDX_Text(pDX, 11, m_nSecond);
        DDX_Text(pDX, 12, m_strText);
        DDX_CBIndex(pDX, 13, m_nStyle);
        DDX_CBString(pDX, 14, m_strAddress);
    }
};

class DataExchangeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dlg.Create();
        m_Dlg.show();
        m_Dlg.activateWindow();
    }
    // The record of answered boxes lives outside the fixture, so it is emptied here to keep one
    // test's boxes out of the next.
    void TearDown() override { TakeAnsweredMessageBoxes(); }
    void SetText(int nID, const QString& strText) { m_Dlg.GetDlgItem<QLineEdit>(nID)->setText(strText); }

    CFieldsDlg m_Dlg;
};

TEST_F(DataExchangeDialog, LoadingPutsEveryMemberIntoItsControl)
{
    EXPECT_EQ(m_Dlg.GetDlgItem<QLineEdit>(10)->text(), "1");
    EXPECT_EQ(m_Dlg.GetDlgItem<QLineEdit>(11)->text(), "2");
    EXPECT_EQ(m_Dlg.GetDlgItem<QLineEdit>(12)->text(), "text");
    EXPECT_EQ(m_Dlg.GetDlgItem<QComboBox>(13)->currentIndex(), 1);
    EXPECT_EQ(m_Dlg.GetDlgItem<QComboBox>(14)->currentText(), "http://");
}

TEST_F(DataExchangeDialog, AnIndexOutsideTheListSelectsNothingAndSavesBackAsNone)
{
    // The list has indexes 0 to 2, so 7 selects nothing. Saving then replaces the 7 with -1: the
    // member does not keep its out-of-range value.
    m_Dlg.m_nStyle = 7;
    m_Dlg.UpdateData(false);
    EXPECT_EQ(m_Dlg.GetDlgItem<QComboBox>(13)->currentIndex(), -1);
    ASSERT_TRUE(m_Dlg.UpdateData(true));
    EXPECT_EQ(m_Dlg.m_nStyle, -1);
}

TEST_F(DataExchangeDialog, SavingReadsEveryControlBack)
{
    SetText(10, "-5");
    SetText(11, "250");
    SetText(12, "");
    m_Dlg.GetDlgItem<QComboBox>(13)->setCurrentIndex(2);
    // This text is not in the list, so the editable box has to be saved by its text rather than by
    // an index.
    m_Dlg.GetDlgItem<QComboBox>(14)->setEditText("mailto:a@b.c");
    ASSERT_TRUE(m_Dlg.UpdateData(true));
    EXPECT_EQ(m_Dlg.m_nFirst, -5);
    EXPECT_EQ(m_Dlg.m_nSecond, 250);
    EXPECT_EQ(m_Dlg.m_strText, u"");
    EXPECT_EQ(m_Dlg.m_nStyle, 2);
    EXPECT_EQ(m_Dlg.m_strAddress, u"mailto:a@b.c");
    EXPECT_TRUE(TakeAnsweredMessageBoxes().empty());
}

TEST_F(DataExchangeDialog, TheFirstBadIntegerStopsTheExchangeWithTheMessageAndTakesTheFocus)
{
    SetText(10, "3");
    SetText(11, "12px");
    SetText(12, "changed");
    QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(m_Dlg.UpdateData(true));
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{g_szParseIntMessage});
    EXPECT_EQ(m_Dlg.m_nFirst, 3);         // exchanged before the bad field
    EXPECT_EQ(m_Dlg.m_strText, u"text");  // after it: untouched
    QLineEdit* pBad = m_Dlg.GetDlgItem<QLineEdit>(11);
    EXPECT_EQ(m_Dlg.focusWidget(), pBad);
    // The whole bad text is selected, so typing replaces it.
    EXPECT_EQ(pBad->selectedText(), "12px");
}

TEST_F(DataExchangeDialog, OkKeepsTheDialogOpenWhileAFieldIsBad)
{
    SetText(10, "twelve");
    QueueMessageBoxAnswer(IDOK);
    m_Dlg.GetDlgItem<QPushButton>(IDOK)->click();
    EXPECT_TRUE(m_Dlg.isVisible());
    EXPECT_EQ(TakeAnsweredMessageBoxes().size(), 1u);
    SetText(10, "12");
    // No answer is queued this time, as a valid field raises no box.
    m_Dlg.GetDlgItem<QPushButton>(IDOK)->click();
    EXPECT_FALSE(m_Dlg.isVisible());
    EXPECT_EQ(m_Dlg.result(), IDOK);
    EXPECT_EQ(m_Dlg.m_nFirst, 12);
}

TEST_F(DataExchangeDialog, CancelLeavesTheMembersAsTheyWere)
{
    SetText(10, "40");
    m_Dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
    EXPECT_EQ(m_Dlg.result(), IDCANCEL);
    EXPECT_EQ(m_Dlg.m_nFirst, 1);
}

TEST_F(DataExchangeDialog, AMissingControlIsTheDialogsFault)
{
    CDataExchange dx(m_Dlg, true);
    std::u16string strValue;
    // A number without a control is a programming error, so it throws instead of returning false
    // with a message as bad input does.
    EXPECT_THROW(DDX_Text(&dx, 999, strValue), std::logic_error);
    QLineEdit* pEdit = nullptr;
    DDX_Control(&dx, 10, pEdit);
    EXPECT_EQ(pEdit, m_Dlg.GetDlgItem(10));
    QComboBox* pWrongClass = nullptr;
    // Control 11 exists but is a line edit, and the class mismatch throws as well.
    EXPECT_THROW(DDX_Control(&dx, 11, pWrongClass), std::logic_error);
}

}  // namespace
