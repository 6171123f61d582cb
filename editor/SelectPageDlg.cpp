#include "editor/SelectPageDlg.h"

#include "editor/HelpManual.h"
#include "editor/PickerIcons.h"
#include "boundary/DialogControls.h"
#include "platform/HostApplication.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// An entry of the tree: its element and its image travel with the item itself, and the image is
// answered from the shared list rather than stored in every item.
class CPickerItem : public QTreeWidgetItem {
public:
    CPickerItem(const QString& strText, CXmlElement* pElement, const QIcon& icon)
        : QTreeWidgetItem(QStringList{strText}, QTreeWidgetItem::UserType), m_pElement(pElement), m_Icon(icon)
    {
    }
    QVariant data(int nColumn, int nRole) const override
    {
        if (nColumn == 0 && nRole == Qt::DecorationRole)
            return m_Icon;
        if (nColumn == 0 && nRole == CSelectPageDlg::g_nElementRole)
            return QVariant::fromValue(static_cast<void*>(m_pElement));
        return QTreeWidgetItem::data(nColumn, nRole);
    }

    CXmlElement* const m_pElement;

private:
    const QIcon m_Icon;  // shared with the list, not copied
};

CXmlElement* ElementOf(const QTreeWidgetItem* pItem)
{
    return pItem != nullptr && pItem->type() == QTreeWidgetItem::UserType
               ? static_cast<const CPickerItem*>(pItem)->m_pElement
               : nullptr;
}

}  // namespace

CSelectPageDlg::CSelectPageDlg(QWidget* pParent) : CDialogResize(IDD, pParent), m_ImageList(PickerImageList())
{
    setWindowTitle(QStringLiteral("Select Page"));
    setWindowIcon(m_ImageList[g_nSiteImage]);
}

const CResizeMapEntry* CSelectPageDlg::GetResizeMap() const
{
    static const CResizeMapEntry g_Map[] = {
        {PagePicker::Tree, DLSZ_SIZE_X | DLSZ_SIZE_Y},
        {IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y},
        {IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y},
        {-1, 0},
    };
    return g_Map;
}

void CSelectPageDlg::CreateControls()
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    CDialogTemplate dlg(*this);
    dlg.SetClientSize(220, 200);
    m_pTree = dlg.Add<QTreeWidget>(PagePicker::Tree, 7, 7, 206, 164);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setIconSize(QSize(16, 16));
    dlg.AddButton(IDOK, u"OK", 109, 179, 50, 14, true);
    dlg.AddButton(IDCANCEL, u"Cancel", 163, 179, 50, 14);
}

void CSelectPageDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // As in the item dialog: a key of the dialog, which reaches it also before a control has the keyboard.
    if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier)
        OpenHelpManual(m_strModulePath, EManualSection::PagePicker);
    else
        CDialogResize::keyPressEvent(pEvent);
}

bool CSelectPageDlg::OnInitDialog()
{
    CDialogResize::OnInitDialog();
    InitResize(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
    FillTree();
    m_pTree->expandItem(m_pRoot);
    ShowStartEntry();
    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CSelectPageDlg::OnItemExpanded);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CSelectPageDlg::OnSelectionChanged);
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, &CSelectPageDlg::OnDoubleClick);
    OnSelectionChanged();
    return true;
}

void CSelectPageDlg::FillTree()
{
    static CXmlDocument g_EmptyDocument;
    m_Entries = BuildPickerEntries(m_pSiteStructure ? *m_pSiteStructure : g_EmptyDocument);
    m_Items.clear();
    m_Items.reserve(m_Entries.size());
    // The entries are made apart from the tree and join it at once, which spares the view an
    // update for each of them.
    for (const CPickerEntry& entry : m_Entries) {
        auto* pItem =
            new CPickerItem(ToQString(entry.strText), entry.pElement, m_ImageList[static_cast<size_t>(entry.nImage)]);
        if (entry.nParent != g_nNoParent)
            m_Items[entry.nParent]->addChild(pItem);
        m_Items.push_back(pItem);
    }
    m_pRoot = m_Items.front();
    m_pTree->addTopLevelItem(m_pRoot);
}

void CSelectPageDlg::ShowStartEntry()
{
    if (OpensAtLastExpanded(m_strPageName)) {
        const std::u16string strLast = GetProfileString(u"Settings", u"LastExpanded", u"");
        const size_t nEntry = FindPickerEntry(m_Entries, strLast);
        if (nEntry != g_nNoParent) {
            m_pTree->scrollToItem(m_Items[nEntry]);
            m_pTree->expandItem(m_Items[nEntry]);
        }
        return;
    }
    const size_t nEntry = FindPickerEntry(m_Entries, m_strPageName);
    if (nEntry != g_nNoParent)
        m_pTree->setCurrentItem(m_Items[nEntry]);
}

void CSelectPageDlg::OnItemExpanded(QTreeWidgetItem* pItem)
{
    if (pItem != m_pRoot)
        WriteProfileString(u"Settings", u"LastExpanded", ToWide(pItem->text(0)));
}

CXmlElement* CSelectPageDlg::SelectedPage() const
{
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    if (selected.isEmpty() || selected.front() == m_pRoot)
        return nullptr;
    CXmlElement* pElement = ElementOf(selected.front());
    return pElement != nullptr && !IsFolderElement(*pElement) ? pElement : nullptr;
}

void CSelectPageDlg::OnSelectionChanged()
{
    // Only a page can be chosen: OK would do nothing on a folder, the root or no entry.
    GetDlgItem(IDOK)->setEnabled(SelectedPage() != nullptr);
}

void CSelectPageDlg::OnOK()
{
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    if (selected.isEmpty() || selected.front() == m_pRoot)
        return;
    m_pSelectedElement = ElementOf(selected.front());
    if (SelectedPage() != nullptr)
        EndDialog(IDOK);
}

void CSelectPageDlg::OnDoubleClick()
{
    // The tree itself then opens or closes a folder that was double-clicked.
    OnOK();
}
