#pragma once
// The menu items page opened in a sheet, as the properties sheet shows it, with the means to drive
// it the way a person does.

#include "editor/PropertiesDlg.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "tests/editor/EditorWidgetSupport.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestMenus.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class CPropertiesDlgTest : public ::testing::Test {
protected:
    void Open(std::vector<CMenuItem> items)
    {
        m_page.m_MenuItems = std::move(items);
        m_page.m_pSiteStructure = &m_site;
        m_page.m_strModulePath = u"/opt/vantra/vantramenu.cvx64";
        m_page.m_dwFlags |= PSP_HASHELP;
        m_sheet.m_dwFlags |= PSH_HASHELP;
        m_sheet.AddPage(&m_page);
        m_sheet.Create();
        m_sheet.show();
        m_pTree = m_page.findChild<QTreeWidget*>(QString::number(GeneralPage::Tree));
        ASSERT_NE(m_pTree, nullptr);
    }

    // A, B (B1 with B1a, and B2), C; B and B1 open.
    void OpenSample()
    {
        Open({MakeItem(u"A", u"./a.html"),
              MakeItem(u"B", u"./b.html", u"", u"",
                       {MakeItem(u"B1", u"", u"", u"", {MakeItem(u"B1a")}), MakeItem(u"B2")}),
              MakeItem(u"C", u"mailto:c@example.org", u"_blank", u"star")});
    }

    QPushButton* Button(int nID) const { return m_page.findChild<QPushButton*>(QString::number(nID)); }
    void Click(int nID) const { QTest::mouseClick(Button(nID), Qt::LeftButton); }

    QTreeWidgetItem* Entry(const QString& strPath) const
    {
        QTreeWidgetItem* pItem = EntryAt(*m_pTree, strPath);
        EXPECT_NE(pItem, nullptr) << strPath.toStdString();
        return pItem;
    }
    QPoint Centre(const QString& strPath) const { return m_pTree->visualItemRect(Entry(strPath)).center(); }
    // Chooses the entry with the mouse.
    void Choose(const QString& strPath) const
    {
        QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, {}, Centre(strPath));
    }
    QString Selected() const
    {
        const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
        return selected.isEmpty() ? QStringLiteral("(none)") : selected.front()->text(0);
    }
    // Presses on one entry, moves the mouse over another in steps and lets go there.
    void Drag(const QString& strFrom, QPoint ptTo) const
    {
        QWidget* pViewport = m_pTree->viewport();
        const QPoint ptFrom = Centre(strFrom);
        QTest::mousePress(pViewport, Qt::LeftButton, {}, ptFrom);
        for (int nStep = 1; nStep <= 4; ++nStep)
            QTest::mouseMove(pViewport, ptFrom + (ptTo - ptFrom) * nStep / 4);
        QTest::mouseRelease(pViewport, Qt::LeftButton, {}, ptTo);
    }
    std::vector<CMenuItem> CloseWithOK()
    {
        m_sheet.accept();
        return m_page.m_MenuItems;
    }

    CTempConfigHome m_home;  // the item dialog's address history goes to a store of the test's own
    CXmlDocument m_site;
    CPropertiesDlg m_page;  // outlives the sheet, which gives it back when it goes
    CPropertySheet m_sheet{u"Vantra Menu"};
    QTreeWidget* m_pTree = nullptr;
};
