// One running editor for the cross-process clipboard test, on the display it is given:
//   vantra_clipboard_peer copy    opens the page on a menu, copies it, says "copied" and keeps
//                                 running (the clipboard's data stay with it) until its input ends;
//   vantra_clipboard_peer paste   opens the page on another menu, pastes, closes with OK and prints
//                                 every item: its depth, its five strings and its expanded flag;
//   vantra_clipboard_peer copy-and-end   copies, closes the sheet and ends as vantra edit does, handing
//                                 the clipboard to a manager: prints whether one took it and whether
//                                 the process still owns the clipboard or the selection then.
#include "editor/PropertiesDlg.h"
#include "boundary/DialogControls.h"
#include "platform/WideString.h"
#include "platform/qtwidgets/ClipboardHandOver.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "tests/support/TestMenus.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

std::vector<CMenuItem> MenuToCopy()
{
    return {MakeItem(u"Home", u"./index.html", u"_self", u"home"),
            MakeItem(u"Shop", u"https://example.org/shop", u"_blank", u"shopping-cart",
                     {MakeItem(u"Prices", u"file://C:\\Docs\\price list.pdf", u"main", u"",
                               {MakeItem(u"Café ✓", u"mailto:cafe@example.org", u"", u"coffee")})}),
            MakeItem(u"Back", u"smartlink://back")};
}

void PrintItems(const std::vector<CMenuItem>& items, int nDepth)
{
    for (const CMenuItem& item : items) {
        std::cout << nDepth;
        for (std::u16string_view strField : {item.m_strText.View(), item.m_strURL.View(), item.m_strTarget.View(),
                                             item.m_strIcon.View(), item.m_strName.View()})
            std::cout << '|' << Utf16ToUtf8(strField);
        std::cout << '|' << item.m_bExpanded << '\n';
        PrintItems(item.m_Children, nDepth + 1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string strMode = argc > 1 ? argv[1] : "";
    if (strMode != "copy" && strMode != "paste" && strMode != "copy-and-end") {
        std::cerr << "usage: vantra_clipboard_peer copy|paste|copy-and-end\n";
        return 2;
    }
    CXmlDocument site;
    CPropertiesDlg page;
    page.m_pSiteStructure = &site;
    page.m_MenuItems = strMode != "paste" ? MenuToCopy() : std::vector<CMenuItem>{MakeItem(u"Old")};
    CPropertySheet sheet(u"Vantra Menu");
    sheet.AddPage(&page);
    sheet.Create();
    sheet.show();
    auto* pCopy = page.findChild<QPushButton*>(QString::number(GeneralPage::Copy));
    auto* pPaste = page.findChild<QPushButton*>(QString::number(GeneralPage::Paste));

    if (strMode == "copy-and-end") {
        QTest::mouseClick(pCopy, Qt::LeftButton);
        sheet.reject();
        const bool bTaken = HandClipboardToManager();
        const QClipboard* pClipboard = QGuiApplication::clipboard();
        std::cout << "taken " << (bTaken ? "yes" : "no") << ", still owned "
                  << (pClipboard->ownsClipboard() || pClipboard->ownsSelection() ? "yes" : "no") << std::endl;
        return 0;
    }
    if (strMode == "copy") {
        QTest::mouseClick(pCopy, Qt::LeftButton);
        std::cout << "copied" << std::endl;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
            char ch = 0;
            if (read(STDIN_FILENO, &ch, 1) <= 0)
                application.quit();
        });
        return application.exec();
    }
    if (!pPaste->isEnabled()) {
        std::cout << "paste disabled" << std::endl;
        return 1;
    }
    QTest::mouseClick(pPaste, Qt::LeftButton);
    sheet.accept();
    PrintItems(page.m_MenuItems, 0);
    return 0;
}
