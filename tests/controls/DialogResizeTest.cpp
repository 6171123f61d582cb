/*
 * Checks how a resizable dialog keeps its controls in place, first as plain arithmetic and then on
 * a live dialog. The CDialogResizeLayout tests hand made-up records and maps to the layout
 * functions and need no window. The fixture tests open a small dialog with its own resize map,
 * resize it and compare the controls with the geometry noted in SetUp. Their expected values are
 * offsets from that opened geometry, so they do not depend on how many pixels a dialog unit takes.
 */
#include "controls/DialogResize.h"
#include "platform/qtwidgets/DialogTemplate.h"

#include "tests/support/Pictures.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct CFlagCase {
    uint32_t dwFlags;
    CRect rcExpected;
};

TEST(CDialogResizeLayout, EdgesFollowTheDialogByTheirFlags)
{
    // Recorded at 10,20-110,70 in a 300x200 client; now 400x260 (+100, +60); the control was moved
    // elsewhere meanwhile, which only the edges no flag touches keep.
    const CRect rcInitial{10, 20, 110, 70};
    const CRect rcCurrent{11, 21, 111, 71};
    // A touched edge keeps its recorded distance from the far side of the client: right is 400 -
    // (300 - 110) = 210, bottom 260 - (200 - 70) = 130. Moving also takes the near edge along, so
    // left is 10 + 100 = 110 and top 20 + 60 = 80. An 11, 21, 111 or 71 is an edge taken over from
    // rcCurrent.
    const CFlagCase cases[] = {
        {DLSZ_SIZE_X, {11, 21, 210, 71}},
        {DLSZ_MOVE_X, {110, 21, 210, 71}},
        {DLSZ_SIZE_Y, {11, 21, 111, 130}},
        {DLSZ_MOVE_Y, {11, 80, 111, 130}},
        {DLSZ_SIZE_X | DLSZ_SIZE_Y, {11, 21, 210, 130}},
        {DLSZ_MOVE_X | DLSZ_MOVE_Y, {110, 80, 210, 130}},
        {DLSZ_MOVE_X | DLSZ_SIZE_Y, {110, 21, 210, 130}},
        {DLSZ_REPAINT, rcCurrent},
    };
    for (const CFlagCase& testCase : cases) {
        const AfxResizeData record{7, testCase.dwFlags, rcInitial};
        EXPECT_EQ(ResizedRect(record, rcCurrent, {300, 200}, 400, 260), testCase.rcExpected) << testCase.dwFlags;
    }
    // DLSZ_REPAINT changes no edge, yet such a record still counts as placed; one with only
    // DLSZ_GRIPPER does not.
    EXPECT_TRUE(IsPlaced({7, DLSZ_REPAINT, rcInitial}));
    EXPECT_FALSE(IsPlaced({7, DLSZ_GRIPPER, rcInitial}));
}

TEST(CDialogResizeLayout, RepeatedResizingComesBackToTheRecordedRectangle)
{
    const AfxResizeData record{1, DLSZ_MOVE_X | DLSZ_MOVE_Y, {200, 150, 250, 164}};
    CRect rc = record.rcInitial;
    // Each result is fed back in as the current rectangle, so an error of one pixel per step would
    // add up. The last size is the recorded one and has to give the recorded rectangle exactly.
    for (const auto& [cx, cy] : {std::pair{333, 201}, {517, 389}, {301, 200}, {300, 200}})
        rc = ResizedRect(record, rc, {300, 200}, cx, cy);
    EXPECT_EQ(rc, record.rcInitial);
}

TEST(CDialogResizeLayout, AMapEndsAtItsEndPair)
{
    // The pair with -1 ends the map, so {2, 12} behind it is not read and two entries remain.
    const CResizeMapEntry map[] = {{1006, 3}, {1, 12}, {-1, 0}, {2, 12}};
    EXPECT_EQ(ReadResizeMap(map).size(), 2u);
    const CResizeMapEntry empty[] = {{-1, 0}};
    EXPECT_TRUE(ReadResizeMap(empty).empty());
}

// The page picker's arrangement and map, with one entry for a control it does not have.
class CPickerLikeDlg : public CDialogResize {
public:
    // The base name means the global dialog class only because the fixture of the same name is
    // declared further down; with the fixture first, this class would derive from that instead.
    CPickerLikeDlg() : CDialogResize(31716) { setWindowTitle("Select Page"); }

protected:
    const CResizeMapEntry* GetResizeMap() const override
    {
        // Static, because the caller gets a pointer that has to stay valid after the return.
        static const CResizeMapEntry map[] = {{1006, DLSZ_SIZE_X | DLSZ_SIZE_Y},
                                              {4242, DLSZ_MOVE_X},
                                              {IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y},
                                              {IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y},
                                              {-1, 0}};
        return map;
    }
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.SetClientSize(200, 180);
        dlg.Add<QTreeWidget>(1006, 7, 7, 186, 146);
        dlg.AddButton(IDOK, u"OK", 89, 159, 50, 14, true);
        dlg.AddButton(IDCANCEL, u"Cancel", 143, 159, 50, 14);
    }
    bool OnInitDialog() override
    {
        CDialogResize::OnInitDialog();
        InitResize(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
        return true;
    }
};

// Named after the class it tests; the dialog itself is ::CDialogResize here.
class CDialogResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The geometry is noted only after Create and show, when the controls exist and the dialog
        // has its opening size.
        m_Dlg.Create();
        m_Dlg.show();
        m_szOpened = m_Dlg.size();
        m_rcTree = Control(1006)->geometry();
        m_rcOK = Control(IDOK)->geometry();
        m_rcCancel = Control(IDCANCEL)->geometry();
    }
    // Controls are found by object name, which is the ID in decimal. An ID without a control, such
    // as 4242, gives null, and the tests use the result unchecked.
    QWidget* Control(int nID) const { return m_Dlg.findChild<QWidget*>(QString::number(nID)); }

    CPickerLikeDlg m_Dlg;
    QSize m_szOpened;
    QRect m_rcTree, m_rcOK, m_rcCancel;
};

TEST_F(CDialogResize, WideningBy100PixelsWidensTheTreeAndMovesTheButtons)
{
    m_Dlg.resize(m_szOpened + QSize(100, 0));
    EXPECT_EQ(Control(1006)->geometry(), m_rcTree.adjusted(0, 0, 100, 0));
    EXPECT_EQ(Control(IDOK)->geometry(), m_rcOK.translated(100, 0));
    EXPECT_EQ(Control(IDCANCEL)->geometry(), m_rcCancel.translated(100, 0));
    // Going through another size first shows that the way back leaves no remainder.
    m_Dlg.resize(m_szOpened + QSize(37, 55));
    m_Dlg.resize(m_szOpened);
    EXPECT_EQ(Control(1006)->geometry(), m_rcTree);
    EXPECT_EQ(Control(IDOK)->geometry(), m_rcOK);
}

TEST_F(CDialogResize, TheDialogCannotBeMadeSmallerThanWhenItOpened)
{
    EXPECT_EQ(m_Dlg.GetMinTrackSize(), (CSize{m_szOpened.width(), m_szOpened.height()}));
    m_Dlg.resize(m_szOpened - QSize(50, 50));
    EXPECT_EQ(m_Dlg.size(), m_szOpened);
    EXPECT_TRUE(m_Dlg.GetStyle() & WS_THICKFRAME);
}

TEST_F(CDialogResize, TheGripComesFirstAndAMissingControlIsLeftOut)
{
    const std::vector<AfxResizeData>& records = m_Dlg.GetResizeRecords();
    // The map has four entries before its end pair; 4242 has no control and drops out, and the
    // grip's own record is added in front: 4 - 1 + 1 = 4.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].nID, ATL_IDW_STATUS_BAR);
    EXPECT_EQ(records[0].dwFlags, 0x401Cu);
    EXPECT_EQ(records[1].nID, 1006);
    EXPECT_EQ(records[2].nID, IDOK);
    EXPECT_EQ(records[3].nID, IDCANCEL);
    QSizeGrip* pGrip = m_Dlg.GetSizeGrip();
    ASSERT_NE(pGrip, nullptr);
    EXPECT_EQ(pGrip->geometry().bottomRight(), m_Dlg.rect().bottomRight());
    m_Dlg.resize(m_szOpened + QSize(20, 30));
    EXPECT_EQ(pGrip->geometry().bottomRight(), m_Dlg.rect().bottomRight());
    EXPECT_TRUE(SavePicture(PictureOf(m_Dlg), "CDialogResize"));
}

TEST_F(CDialogResize, MaximizingHidesTheGripAndRestoringShowsIt)
{
    m_Dlg.showMaximized();
    EXPECT_TRUE(m_Dlg.GetSizeGrip()->isHidden());
    m_Dlg.showNormal();
    EXPECT_FALSE(m_Dlg.GetSizeGrip()->isHidden());
    // Noted after restoring, so the comparison shows that minimizing by itself does not lay out
    // the controls again.
    const QRect rcTree = Control(1006)->geometry();
    m_Dlg.showMinimized();
    EXPECT_EQ(Control(1006)->geometry(), rcTree);
}

}  // namespace
