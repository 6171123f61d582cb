// Help on a real desktop (Xvfb, openbox, xcb): F1 in each page of the sheet, in the item dialog and
// in its page picker, pressed as real X keys, asks the desktop's opener for that window's section of
// the manual. The opener is a stand-in on the PATH that writes down what it was asked to open.
#include "editor/AddChildItemDlg.h"
#include "editor/PropertiesDlg.h"
#include "editor/SelectPageDlg.h"
#include "editor/StylePage.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "tests/editor/EditorWidgetSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestMenus.h"
#include "tests/support/XInput.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

constexpr char16_t g_szShop[] =
    u"<site><page name=\"Home\" url=\"./home.html\"/><page name=\"Shoes\" url=\"./shoes.html\"/></site>";

bool WaitUntil(const std::function<bool()>& isReached)
{
    return QTest::qWaitFor(isReached, 10000);
}

// The window manager may refuse a window that asks for the focus itself, or hand the focus back to
// the window clicked just before: it asks again, then the pointer clicks its margin, as a person
// would. The window counts as active once the application sends it the keys, and still is a moment later.
bool BecomesActive(QWidget& window)
{
    const auto isActive = [&] { return QApplication::activeWindow() == &window; };
    for (int nTry = 0; nTry < 10; ++nTry) {
        if (nTry % 2 == 0)
            window.activateWindow();
        else
            XClickAt(window.mapToGlobal(QPoint(3, 3)));
        if (QTest::qWaitFor(isActive, 2000)) {
            QTest::qWait(200);
            if (isActive())
                return true;
        }
    }
    return false;
}

class HelpOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString strManual = m_folder.filePath(QStringLiteral("vantramenu-manual"));
        ASSERT_TRUE(QDir().mkpath(strManual));
        for (const char* pszSection : {"general-page", "style-page", "item-dialog", "page-picker"}) {
            QFile page(strManual + '/' + pszSection + ".html");
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        // Qt asks xdg-open first, found on the PATH when it opens its first address.
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("bin"))));
        QFile opener(m_folder.filePath(QStringLiteral("bin/xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + OpenedLog().toUtf8() + "'\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_strPath = qgetenv("PATH");
        qputenv("PATH", m_folder.filePath(QStringLiteral("bin")).toUtf8() + ':' + m_strPath);
        qunsetenv("XDG_CURRENT_DESKTOP");

        m_site.Parse(g_szShop);
        const std::u16string strModule = m_folder.filePath(QStringLiteral("vantramenu.cvx64")).toStdU16String();
        m_general.m_MenuItems = {MakeItem(u"Home", u"./home.html"), MakeItem(u"Shoes", u"./shoes.html")};
        m_general.m_pSiteStructure = &m_site;
        m_general.m_strModulePath = strModule;
        m_general.m_dwFlags |= PSP_HASHELP;
        m_style.m_Style = DefaultStyle();
        m_style.m_strModulePath = strModule;
        m_style.m_dwFlags |= PSP_HASHELP;
        m_sheet.m_dwFlags |= PSH_HASHELP;
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_style);
        m_sheet.Create();
        m_sheet.move(40, 40);
        m_sheet.show();
        ASSERT_TRUE(BecomesActive(m_sheet));
    }
    void TearDown() override { qputenv("PATH", m_strPath); }

    QString OpenedLog() const { return m_folder.filePath(QStringLiteral("opened")); }
    QStringList Opened() const
    {
        QFile log(OpenedLog());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                             : QStringList();
    }
    // Presses F1 and waits for the opener to write down the nth address.
    bool F1Opens(qsizetype nCount)
    {
        XKey(QStringLiteral("F1"));
        return WaitUntil([&] { return Opened().size() >= nCount; });
    }
    QString Section(const char* pszName) const
    {
        return QString::fromUtf8(
            QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("vantramenu-manual/%1.html").arg(pszName)))
                .toEncoded());
    }

    QTemporaryDir m_folder;
    QByteArray m_strPath;
    CTempConfigHome m_home;
    CXmlDocument m_site;
    CPropertiesDlg m_general;
    CStylePage m_style;
    CPropertySheet m_sheet{u"Vantra Menu"};
};

}  // namespace

TEST_F(HelpOnX, F1InEachWindowOpensItsOwnSectionOfTheManual)
{
    auto* pTree = m_general.findChild<QTreeWidget*>(QString::number(GeneralPage::Tree));
    ASSERT_NE(pTree, nullptr);
    const QRect rcHome = pTree->visualItemRect(EntryAt(*pTree, QStringLiteral("Home")));
    XClickAt(pTree->viewport()->mapToGlobal(rcHome.center()));
    ASSERT_TRUE(F1Opens(1));
    XKey(QStringLiteral("ctrl+Tab"));
    ASSERT_TRUE(WaitUntil([&] { return m_style.isVisible(); }));
    ASSERT_TRUE(F1Opens(2));
    XKey(QStringLiteral("ctrl+Prior"));
    ASSERT_TRUE(WaitUntil([&] { return m_general.isVisible(); }));

    bool bPickerHelped = false;
    bool bDialogHelped = false;
    WhenModal<CAddChildItemDlg>([&](CAddChildItemDlg& dlg) {
        EXPECT_TRUE(BecomesActive(dlg));
        bDialogHelped = F1Opens(3);
        WhenModal<CSelectPageDlg>([&](CSelectPageDlg& picker) {
            EXPECT_TRUE(BecomesActive(picker));
            bPickerHelped = F1Opens(4);
            XKey(QStringLiteral("Escape"));
        });
        auto* pSelect = dlg.findChild<QPushButton*>(QString::number(ItemDialog::Select));
        EXPECT_TRUE(pSelect->isVisible() && pSelect->isEnabled());
        XClickAt(pSelect->mapToGlobal(pSelect->rect().center()));
        WaitUntil([&] { return QApplication::activeModalWidget() == &dlg; });
        XKey(QStringLiteral("Escape"));
    });
    XClickAt(pTree->viewport()->mapToGlobal(rcHome.center()));
    XKey(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == nullptr && bDialogHelped; }));
    EXPECT_TRUE(bPickerHelped);
    EXPECT_EQ(Opened(), (QStringList{Section("general-page"), Section("style-page"), Section("item-dialog"),
                                     Section("page-picker")}));
}
