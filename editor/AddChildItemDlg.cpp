/*
 * Shows the form for a menu item's caption, icon, link and target, and carries values between its
 * widgets and the rules of CItemLinkForm. CreateControls builds and anchors the widgets;
 * OnInitDialog fills them and connects their signals. A choice in a connected list goes through
 * Run: UpdateData(true) reads the widgets into the members, a form handler works on the members,
 * UpdateData(false) writes them back and ShowFormState applies the enabled and visible flags. The
 * page and file pickers end in the same round. OnOK lets the form refuse the input before the
 * dialog closes.
 */
#include "editor/AddChildItemDlg.h"

#include "controls/HistoryCombo.h"
#include "controls/IconComboBox.h"
#include "editor/HelpManual.h"
#include "editor/SelectPageDlg.h"
#include "editor/WindowSizeStore.h"
#include "boundary/DialogControls.h"
#include "model/IconTable.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The position in this list is the value exchanged as m_nLinkType, so the order is fixed: picking
// "Page in this project" stores 1.
const char16_t* const g_aLinkKinds[] = {u"External web address", u"Page in this project", u"Email address", u"File",
                                        u"Smart link"};
const char16_t* const g_aTargetKinds[] = {u"Open in the same browser window", u"Open in a new browser window",
                                          u"Open in another window or frame"};

}  // namespace

CAddChildItemDlg::CAddChildItemDlg(QWidget* pParent) : CDialog(31779, pParent)
{
    setWindowTitle(QStringLiteral("Add Menu Item"));
}

void CAddChildItemDlg::CreateControls()
{
    CDialogTemplate dlg(*this);
    dlg.SetClientSize(300, 212);

    const auto across = [this](QWidget* pControl) {
        m_Anchors.Add(pControl, DLSZ_SIZE_X);
        return pControl;
    };
    across(dlg.AddGroupBox(u"General", 7, 4, 286, 52));
    dlg.AddLabel(u"Te&xt:", 14, 19, 44, 8)->setBuddy(across(dlg.Add<QLineEdit>(ItemDialog::Text, 62, 17, 224, 14)));
    auto* pIcons = dlg.Add<CIconComboBox>(ItemDialog::Icon, 62, 36, 224, 150);
    across(pIcons);
    dlg.AddLabel(u"&Icon:", 14, 38, 44, 8)->setBuddy(pIcons);

    across(dlg.AddGroupBox(u"Link", 7, 60, 286, 74));
    auto* pLinkTo = dlg.Add<QComboBox>(ItemDialog::LinkTo, 62, 73, 224, 100);
    across(pLinkTo);
    dlg.AddLabel(u"&Link To:", 14, 75, 44, 8)->setBuddy(pLinkTo);
    QLabel* pAddressLabel = dlg.AddLabel(u"&URL:", 14, 94, 44, 8);
    SetControlId(pAddressLabel, ItemDialog::AddressLabel);
    // The address box, page name, file name and smart link list share one spot, as do the Select
    // and Browse buttons; ShowFormState decides which are seen. The fields end at 62 + 170 = 232,
    // just short of the buttons at 236.
    auto* pAddress = dlg.Add<CHistoryCombo>(ItemDialog::Address, 62, 92, 170, 100);
    across(pAddress);
    auto* pPageName = dlg.Add<QLineEdit>(ItemDialog::PageName, 62, 92, 170, 14);
    across(pPageName);
    pPageName->setReadOnly(true);
    across(dlg.Add<QLineEdit>(ItemDialog::FileName, 62, 92, 170, 14));
    auto* pTypes = dlg.Add<QComboBox>(ItemDialog::SmartLinkType, 62, 92, 170, 100);
    across(pTypes);
    for (const CSmartLinkType& type : g_SmartLinkTypes)
        pTypes->addItem(ToQString(type.strCaption));
    pAddressLabel->setBuddy(pAddress);
    m_Anchors.Add(dlg.AddButton(ItemDialog::Select, u"&Select...", 236, 92, 50, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(ItemDialog::Browse, u"&Browse...", 236, 92, 50, 14), DLSZ_MOVE_X);
    auto* pBookmarks = dlg.Add<QComboBox>(ItemDialog::Bookmark, 62, 111, 224, 100);
    across(pBookmarks);
    dlg.AddLabel(u"Book&mark:", 14, 113, 44, 8)->setBuddy(pBookmarks);

    across(dlg.AddGroupBox(u"Target Window or Frame", 7, 138, 286, 52));
    auto* pTarget = dlg.Add<QComboBox>(ItemDialog::Target, 62, 151, 224, 100);
    across(pTarget);
    for (const char16_t* pszKind : g_aTargetKinds)
        pTarget->addItem(ToQString(pszKind));
    dlg.AddLabel(u"&Target:", 14, 153, 44, 8)->setBuddy(pTarget);
    auto* pValue = dlg.Add<QComboBox>(ItemDialog::TargetValue, 62, 170, 224, 100);
    across(pValue);
    pValue->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list. The entries have to stay those
    // of g_TargetValues, because ExchangeTargetValue uses the answer of TargetValueEntryOf as a
    // list position.
    pValue->setInsertPolicy(QComboBox::NoInsert);
    for (std::u16string_view strValue : g_TargetValues)
        pValue->addItem(ToQString(strValue));
    dlg.AddLabel(u"&Value:", 14, 172, 44, 8)->setBuddy(pValue);

    m_Anchors.Add(dlg.AddButton(IDOK, u"OK", 189, 194, 50, 14, true), DLSZ_MOVE_X | DLSZ_MOVE_Y);
    m_Anchors.Add(dlg.AddButton(IDCANCEL, u"Cancel", 243, 194, 50, 14), DLSZ_MOVE_X | DLSZ_MOVE_Y);
    // The fields grow across with the window, OK and Cancel stay in its corner; no smaller than laid out.
    m_Anchors.Record(size());
    setMinimumSize(size());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    for (const char16_t* pszKind : g_aLinkKinds)
        pLinkTo->addItem(ToQString(pszKind));
    // The icon list's field is as high as the other lists'; its entries draw their own height.
    pIcons->setFixedHeight(pLinkTo->sizeHint().height());
    pIcons->setUpdatesEnabled(false);
    // Takes entry 0, so g_IconTable[i] is entry i + 1 and m_nIconEntry counts with that shift: no
    // icon is 0, the table's first icon is 1.
    pIcons->addItem(QStringLiteral("(None)"));
    for (int32_t i = 0; i < g_nIconCount; ++i)
        pIcons->addItem(ToQString(g_IconTable[i].strName));
    pIcons->setUpdatesEnabled(true);
}

void CAddChildItemDlg::resizeEvent(QResizeEvent* pEvent)
{
    CDialog::resizeEvent(pEvent);
    m_Anchors.Place(size());
}

void CAddChildItemDlg::done(int nResult)
{
    // Runs before the base class closes the window. QDialog's accept and reject both end in done,
    // so the size is kept after Cancel as well as after OK.
    KeepWindowSize(*this, g_strItemDialogSizeEntry);
    CDialog::done(nResult);
}

void CAddChildItemDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // F1 as a key of the dialog rather than a shortcut: it reaches the dialog from whichever of its
    // controls has the keyboard, also while the dialog has none yet, just opened.
    if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier)
        OpenHelpManual(m_strModulePath, EManualSection::ItemDialog);
    else
        CDialog::keyPressEvent(pEvent);
}

bool CAddChildItemDlg::OnInitDialog()
{
    RestoreWindowSize(*this, g_strItemDialogSizeEntry);
    // Precedes CDialog::OnInitDialog, which as in MFC copies the members into the controls, so
    // what the form prepares has to be in the members by then.
    Open();
    if (!m_bAddMode)
        setWindowTitle(ToQString(Caption()));
    CDialog::OnInitDialog();
    // Adds the remembered addresses to the list and leaves the box's text alone.
    GetDlgItem<CHistoryCombo>(ItemDialog::Address)->LoadHistory(u"URL_History");
    ShowFormState();

    connect(GetDlgItem<QLineEdit>(ItemDialog::Text), &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the
    // UpdateData(false) inside Run does not start the handler again.
    connect(GetDlgItem<QComboBox>(ItemDialog::LinkTo), &QComboBox::activated, this,
            [this] { Run(&CItemLinkForm::OnLinkTypeChanged); });
    connect(GetDlgItem<QComboBox>(ItemDialog::Target), &QComboBox::activated, this,
            [this] { Run(&CItemLinkForm::OnTargetTypeChanged); });
    connect(GetDlgItem<QComboBox>(ItemDialog::Bookmark), &QComboBox::activated, this,
            [this] { Run(&CItemLinkForm::OnBookmarkChanged); });
    connect(GetDlgItem<QComboBox>(ItemDialog::Icon), &QComboBox::activated, this,
            [this] { Run(&CItemLinkForm::OnIconChanged); });
    connect(GetDlgItem<QComboBox>(ItemDialog::SmartLinkType), &QComboBox::activated, this,
            [this] { Run(&CItemLinkForm::OnSmartLinkTypeChanged); });
    connect(GetDlgItem<QPushButton>(ItemDialog::Select), &QPushButton::clicked, this, [this] { OnSelectPage(); });
    connect(GetDlgItem<QPushButton>(ItemDialog::Browse), &QPushButton::clicked, this, [this] { OnBrowse(); });

    auto* pAddress = GetDlgItem<CHistoryCombo>(ItemDialog::Address);
    connect(pAddress->lineEdit(), &QLineEdit::textEdited, this, [this] { OnAddressEdited(); });
    // The address combo box is watched rather than its line edit, because Qt makes the combo box
    // the focus proxy of the edit and FocusIn arrives there. Its list view is watched for the
    // Delete key.
    for (QObject* pWatched : std::initializer_list<QObject*>{GetDlgItem(ItemDialog::LinkTo),
                                                             GetDlgItem(ItemDialog::Text), pAddress, pAddress->view()})
        pWatched->installEventFilter(this);
    // Empty outside add mode, which keeps SelectWhatTypingReplaces from selecting the caption of
    // an existing item.
    m_strProposedText = m_bAddMode ? m_strText : std::u16string();
    return true;
}

bool CAddChildItemDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::FocusIn)
        SelectWhatTypingReplaces(pWatched);
    if (pEvent->type() != QEvent::KeyPress)
        return CDialog::eventFilter(pWatched, pEvent);
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    auto* pAddress = GetDlgItem<CHistoryCombo>(ItemDialog::Address);
    if (pWatched == pAddress->view() && pKey->key() == Qt::Key_Delete) {
        // Delete or Shift+Delete on an entry of the open list removes it from the history.
        pAddress->RemoveEntry(pAddress->view()->currentIndex().row());
        return true;
    }
    if (pWatched == GetDlgItem(ItemDialog::LinkTo) && IsListStep(pKey->key())) {
        // Arrowing through the kinds keeps the focus here; only a kind picked from the open list
        // moves on to its field.
        m_bStepping = true;
        // Calling event directly skips this filter, which sendEvent would enter again; the cast is
        // needed because QWidget declares event protected. The combo box emits activated during
        // this call, so Run sees m_bStepping set. Returning true keeps Qt from delivering the key
        // a second time.
        const bool bHandled = static_cast<QObject*>(GetDlgItem(ItemDialog::LinkTo))->event(pEvent);
        m_bStepping = false;
        return bHandled;
    }
    return CDialog::eventFilter(pWatched, pEvent);
}

bool CAddChildItemDlg::IsListStep(int nKey)
{
    return nKey == Qt::Key_Up || nKey == Qt::Key_Down || nKey == Qt::Key_PageUp || nKey == Qt::Key_PageDown ||
           nKey == Qt::Key_Home || nKey == Qt::Key_End;
}

void CAddChildItemDlg::SelectWhatTypingReplaces(QObject* pWatched)
{
    // The proposed caption and a bare prefix are there to be typed over; the selection is made once
    // the click that brought the focus has placed the cursor.
    auto* pCaption = GetDlgItem<QLineEdit>(ItemDialog::Text);
    auto* pCombo = GetDlgItem<QComboBox>(ItemDialog::Address);
    QLineEdit* pAddress = pCombo->lineEdit();
    // A caption that no longer equals the proposal is left alone. The edit is the timer's context
    // object, so the selection is dropped if the edit is destroyed first.
    if (pWatched == pCaption && !m_strProposedText.empty() && ToWide(pCaption->text()) == m_strProposedText)
        QTimer::singleShot(0, pCaption, [pCaption] { pCaption->selectAll(); });
    if (pWatched == pCombo) {
        const std::u16string strText = ToWide(pAddress->text());
        if (strText == g_strWebPrefix || strText == g_strMailPrefix)
            QTimer::singleShot(0, pAddress, [pAddress] { pAddress->selectAll(); });
    }
}

void CAddChildItemDlg::OnAddressEdited()
{
    QLineEdit* pAddress = GetDlgItem<QComboBox>(ItemDialog::Address)->lineEdit();
    const std::u16string strTyped = ToWide(pAddress->text());
    const std::u16string strMended = WithoutDoubledPrefix(strTyped);
    // setText puts the cursor at the end, so the box is rewritten only if the text changed. It
    // does not emit textEdited and so does not lead back here.
    if (strMended != strTyped)
        pAddress->setText(ToQString(strMended));
}

// Serves both directions: with m_bSaveAndValidate true the controls are read into the members,
// with false the members are written out. The enabled and visible flags do not pass through here,
// so a handler that changes them needs ShowFormState after UpdateData(false).
void CAddChildItemDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, ItemDialog::Text, m_strText);
    DDX_Text(pDX, ItemDialog::PageName, m_strPageName);
    DDX_Text(pDX, ItemDialog::Address, m_strURL);
    DDX_CBIndex(pDX, ItemDialog::LinkTo, m_nLinkType);
    DDX_CBIndex(pDX, ItemDialog::Target, m_nTargetType);
    DDX_CBIndex(pDX, ItemDialog::SmartLinkType, m_nSmartLinkType);
    DDX_Text(pDX, ItemDialog::FileName, m_strFileName);
    ExchangeTargetValue(pDX);
    ExchangeBookmarks(pDX);
    DDX_CBIndex(pDX, ItemDialog::Icon, m_nIconEntry);
}

void CAddChildItemDlg::ExchangeTargetValue(CDataExchange* pDX)
{
    auto* pValue = qobject_cast<QComboBox*>(pDX->PrepareCtrl(ItemDialog::TargetValue));
    if (pDX->m_bSaveAndValidate) {
        m_strTarget = ToWide(pValue->currentText());
        return;
    }
    // A target that names a list entry shows as that entry; any other as it is stored.
    const int32_t nEntry = TargetValueEntryOf(m_strTarget);
    if (nEntry >= 0)
        pValue->setCurrentIndex(nEntry);
    else
        pValue->setEditText(ToQString(m_strTarget));
}

void CAddChildItemDlg::ExchangeBookmarks(CDataExchange* pDX)
{
    auto* pBookmarks = qobject_cast<QComboBox*>(pDX->PrepareCtrl(ItemDialog::Bookmark));
    if (pDX->m_bSaveAndValidate) {
        m_nBookmark = pBookmarks->currentIndex();
        return;
    }
    QStringList entries;
    for (const std::u16string& strName : m_Bookmarks)
        entries.append(ToQString(strName));
    QStringList shown;
    for (int i = 0; i < pBookmarks->count(); ++i)
        shown.append(pBookmarks->itemText(i));
    if (shown != entries) {
        pBookmarks->clear();
        pBookmarks->addItems(entries);
    }
    // Has to follow the refill: clear drops the current entry, and addItems on an empty combo box
    // selects the first one. An index of -1 selects nothing.
    pBookmarks->setCurrentIndex(m_nBookmark);
}

// Applies the flags the form has set and decides nothing about them itself. The buddy is chosen
// with isVisibleTo, which also works while the dialog is still hidden; isVisible would then be
// false for all four fields.
void CAddChildItemDlg::ShowFormState()
{
    ShowHistoryOfKind();
    auto* pLabel = GetDlgItem<QLabel>(ItemDialog::AddressLabel);
    pLabel->setText(ToQString(m_strAddressLabel));
    GetDlgItem(ItemDialog::Target)->setEnabled(m_bTargetListEnabled);
    GetDlgItem(ItemDialog::TargetValue)->setEnabled(m_bValueBoxEnabled);
    GetDlgItem(ItemDialog::Bookmark)->setEnabled(m_bBookmarkListEnabled);
    GetDlgItem(ItemDialog::Select)->setVisible(m_bSelectShown);
    GetDlgItem(ItemDialog::Browse)->setVisible(m_bBrowseShown);
    GetDlgItem(ItemDialog::FileName)->setVisible(m_bFileNameShown);
    GetDlgItem(ItemDialog::SmartLinkType)->setVisible(m_bTypeListShown);
    GetDlgItem(ItemDialog::PageName)->setVisible(m_bPageFieldShown);
    GetDlgItem(ItemDialog::Address)->setVisible(m_bAddressShown);
    GetDlgItem(IDOK)->setEnabled(m_bOkEnabled);

    // The label's mnemonic reaches whichever field shares its row.
    for (int nID : {ItemDialog::Address, ItemDialog::PageName, ItemDialog::FileName, ItemDialog::SmartLinkType})
        if (GetDlgItem(nID)->isVisibleTo(this))
            pLabel->setBuddy(GetDlgItem(nID));
}

void CAddChildItemDlg::ShowHistoryOfKind()
{
    // The remembered addresses are web addresses; the list offers them for that kind only.
    auto* pAddress = GetDlgItem<CHistoryCombo>(ItemDialog::Address);
    auto* pView = qobject_cast<QListView*>(pAddress->view());
    if (pView == nullptr)
        return;
    // Rows are hidden and not removed, so the remembered addresses reappear when the kind goes
    // back to web address. Row i of the view is entry i of the combo box.
    for (int i = 0; i < pAddress->count(); ++i)
        pView->setRowHidden(i,
                            m_nLinkType != g_nLinkWebAddress || !IsWebAddressForHistory(ToWide(pAddress->itemText(i))));
}

// If the controls cannot be read, nothing else happens. Otherwise the members are current before
// pfnHandler looks at them: after a pick of "Page in this project", m_nLinkType is already 1 in
// OnLinkTypeChanged.
void CAddChildItemDlg::Run(void (CItemLinkForm::*pfnHandler)())
{
    if (!UpdateData(true))
        return;
    (this->*pfnHandler)();
    UpdateData(false);
    ShowFormState();
    // Fetched and cleared in one step, ahead of the stepping test, so a focus request made while
    // arrowing is discarded and does not surface at a later change.
    const ELinkFocus focus = std::exchange(m_focus, ELinkFocus::none);
    if (m_bStepping)
        return;
    if (focus == ELinkFocus::selectButton)
        GetDlgItem(ItemDialog::Select)->setFocus();
    else if (focus == ELinkFocus::typeList)
        GetDlgItem(ItemDialog::SmartLinkType)->setFocus();
    else if (focus == ELinkFocus::addressBox)
        GetDlgItem(m_bFileNameShown ? ItemDialog::FileName : ItemDialog::Address)->setFocus();
}

// Reads just the caption and refreshes just the OK button, so no box is rewritten while the user
// types. The call to the form's method of the same name has to be qualified; a plain call would
// recurse.
void CAddChildItemDlg::OnTextChanged()
{
    m_strText = ToWide(GetDlgItem<QLineEdit>(ItemDialog::Text)->text());
    CItemLinkForm::OnTextChanged();
    GetDlgItem(IDOK)->setEnabled(m_bOkEnabled);
}

void CAddChildItemDlg::OnSelectPage()
{
    // The user's current input has to be in the members before the picker's result is added, or
    // the UpdateData(false) below would put older values back over it.
    if (!UpdateData(true))
        return;
    // An empty document for when m_pSiteStructure is null. Declared before dlg, it outlives the
    // dialog that points to it.
    CXmlDocument noSite;
    CSelectPageDlg dlg(this);
    dlg.m_pSiteStructure = m_pSiteStructure ? m_pSiteStructure : &noSite;
    dlg.m_strPageName = m_strPageName;
    dlg.m_strModulePath = m_strModulePath;
    const int nResult = dlg.DoModal();
    GetDlgItem(ItemDialog::Select)->setFocus(Qt::OtherFocusReason);
    if (nResult != IDOK)
        return;
    OnPageChosen(dlg.m_pSelectedElement);
    UpdateData(false);
    ShowFormState();
}

void CAddChildItemDlg::OnBrowse()
{
    const std::optional<std::u16string> strPath = GetOpenFileName(this, u"", u"All Files (*)", u"");
    GetDlgItem(ItemDialog::Browse)->setFocus(Qt::OtherFocusReason);
    if (!strPath)
        return;
    // Read only once a file was picked, so a cancelled picker changes no member.
    if (!UpdateData(true))
        return;
    OnFileChosen(*strPath);
    UpdateData(false);
    ShowFormState();
}

void CAddChildItemDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // A refusal returns before CDialog::OnOK, so the dialog stays open with the field to correct
    // focused and selected, and the refused address is not added to the history.
    if (const std::optional<CItemRefusal> refusal = RefusalOfOK()) {
        AfxMessageBox(refusal->strMessage, MB_OK | MB_ICONEXCLAMATION);
        QWidget* pField = refusal->nField == EItemField::caption
                              ? GetDlgItem(ItemDialog::Text)
                              : GetDlgItem<QComboBox>(ItemDialog::Address)->lineEdit();
        pField->setFocus(Qt::OtherFocusReason);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pField))
            pEdit->selectAll();
        return;
    }
    // The history keeps web addresses; it leaves out page links, the bare web prefix and blank text.
    if (m_nLinkType == g_nLinkWebAddress)
        GetDlgItem<CHistoryCombo>(ItemDialog::Address)->AddToHistory();
    CItemLinkForm::OnOK();
    // As in MFC, CDialog::OnOK reads the controls into the members once more. Whatever
    // CItemLinkForm::OnOK changed has to be in the controls first, or that read would bring the
    // old values back.
    UpdateData(false);
    CDialog::OnOK();
}
