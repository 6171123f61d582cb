/*
 * Runs the style page: builds its controls, moves values between them and m_Style, and turns what
 * the user changes into undo steps. CreateControls makes the controls, the first exchange fetches
 * pointers to them, and OnInitDialog then fills the lists and connects the recording. From there a
 * signal leads to RecordShownStyle, which compares the controls with m_Recorded and stores a step
 * if they differ. Undo and redo come back through ShowStyle, which sets both m_Style and
 * m_Recorded.
 */
#include "editor/StylePage.h"

#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/FontCombobox.h"
#include "editor/DiscardQuestion.h"
#include "editor/HelpManual.h"
#include "boundary/DialogControls.h"
#include "editor/logic/StylePageChoices.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/SpinButtonCtrl.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

constexpr int g_nIDD_STYLE = 31244;

// Lays out one padding row from its left edge x: the label takes x to x + 58 and the field x + 60
// to x + 100, so the left column at 15 puts its field at 75 to 115. The buddy link lets the
// label's mnemonic move the focus to the field.
QLineEdit* AddPaddingEdit(CDialogTemplate& dlg, const char16_t* pszLabel, int nEdit, int nSpin, int x, int y)
{
    QLabel* pLabel = dlg.AddLabel(pszLabel, x, y + 2, 58, 8);
    auto* pEdit = dlg.Add<QLineEdit>(nEdit, x + 60, y, 40, 14);
    pLabel->setBuddy(pEdit);
    dlg.Add<CSpinButtonCtrl>(nSpin, 0, 0, 0, 0);
    return pEdit;
}

// cxLabel sets where the picker starts: 15 with a label of 70 puts it at 87 to 131, and 141 with
// 50 puts it at 193 to 237, so the pickers line up within each column.
CColorPicker* AddPicker(CDialogTemplate& dlg, const char16_t* pszLabel, int nID, int x, int cxLabel, int y)
{
    QLabel* pLabel = dlg.AddLabel(pszLabel, x, y + 3, cxLabel, 8);
    auto* pPicker = dlg.Add<CColorPicker>(nID, x + cxLabel + 2, y, 44, 14);
    pLabel->setBuddy(pPicker);
    return pPicker;
}

}  // namespace

CStylePage::CStylePage() : CPropertyPage(g_nIDD_STYLE, u"&Style")
{
    SetTemplateSize(252, 196);
    m_Style.m_nFontStyle = -1;  // no style chosen until the sheet hands the object's in
}

void CStylePage::CreateControls()
{
    CDialogTemplate dlg(*this);
    // In a larger sheet the frames, the font list and the back text grow across.
    m_Anchors.Add(dlg.AddGroupBox(u"General", 7, 7, 238, 118), DLSZ_SIZE_X);

    QLabel* pFontLabel = dlg.AddLabel(u"&Font:", 15, 23, 40, 8);
    auto* pFonts = dlg.Add<CFontCombobox>(StylePage::Font, 73, 21, 164, 120);
    pFontLabel->setBuddy(pFonts);
    m_Anchors.Add(pFonts, DLSZ_SIZE_X);

    QLabel* pSizeLabel = dlg.AddLabel(u"Si&ze:", 15, 41, 40, 8);
    auto* pSizes = dlg.Add<QComboBox>(StylePage::Size, 73, 39, 48, 120);
    pSizeLabel->setBuddy(pSizes);
    pSizes->setMaxVisibleItems(12);

    QLabel* pStyleLabel = dlg.AddLabel(u"St&yle:", 131, 41, 30, 8);
    auto* pStyles = dlg.Add<QComboBox>(StylePage::FontStyle, 163, 39, 74, 60);
    pStyleLabel->setBuddy(pStyles);
    for (const std::u16string_view strStyle : g_aFontStyleNames)
        pStyles->addItem(ToQString(strStyle));

    AddPaddingEdit(dlg, u"Padding &left:", StylePage::PaddingLeft, StylePage::PaddingLeftSpin, 15, 58);
    AddPaddingEdit(dlg, u"Padding &right:", StylePage::PaddingRight, StylePage::PaddingRightSpin, 131, 58);
    AddPaddingEdit(dlg, u"Padding &top:", StylePage::PaddingTop, StylePage::PaddingTopSpin, 15, 76);
    AddPaddingEdit(dlg, u"Padding &bottom:", StylePage::PaddingBottom, StylePage::PaddingBottomSpin, 131, 76);

    QLabel* pBackLabel = dlg.AddLabel(u"\"Bac&k\" text:", 15, 98, 56, 8);
    auto* pBack = dlg.Add<QLineEdit>(StylePage::BackText, 73, 96, 164, 14);
    pBackLabel->setBuddy(pBack);
    m_Anchors.Add(pBack, DLSZ_SIZE_X);

    m_Anchors.Add(dlg.AddGroupBox(u"Colors", 7, 131, 238, 58), DLSZ_SIZE_X);
    AddPicker(dlg, u"Backgrou&nd:", StylePage::Background, 15, 70, 146);
    AddPicker(dlg, u"Te&xt:", StylePage::Text, 141, 50, 146);
    AddPicker(dlg, u"Background ho&ver:", StylePage::BackgroundHover, 15, 70, 166);
    AddPicker(dlg, u"Text h&over:", StylePage::TextHover, 141, 50, 166);

    m_Anchors.Record(dlg.MapDialogSize(GetTemplateSize().width(), GetTemplateSize().height()));

    // activated comes only from a choice by the user, not from setCurrentIndex, so showing a style
    // in code never runs these two handlers.
    connect(pFonts, &QComboBox::activated, this, [this](int nEntry) { OnFontChosen(nEntry); });
    connect(pSizes, &QComboBox::activated, this, [this](int nEntry) { OnSizeChosen(nEntry); });
}

void CStylePage::resizeEvent(QResizeEvent* pEvent)
{
    CPropertyPage::resizeEvent(pEvent);
    m_Anchors.Place(size());
}

void CStylePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The controls are fetched before the values because the colour exchange at the end goes
    // through these pointers. The same function serves both directions, chosen by
    // m_bSaveAndValidate.
    DDX_Control(pDX, StylePage::Background, m_pBackground);
    DDX_Control(pDX, StylePage::BackgroundHover, m_pBackgroundHover);
    DDX_Control(pDX, StylePage::Text, m_pText);
    DDX_Control(pDX, StylePage::TextHover, m_pTextHover);
    DDX_Control(pDX, StylePage::Size, m_pSizes);
    DDX_Control(pDX, StylePage::Font, m_pFonts);
    DDX_CBIndex(pDX, StylePage::FontStyle, m_Style.m_nFontStyle);
    DDX_Control(pDX, StylePage::PaddingTopSpin, m_pSpinTop);
    DDX_Control(pDX, StylePage::PaddingRightSpin, m_pSpinRight);
    DDX_Control(pDX, StylePage::PaddingLeftSpin, m_pSpinLeft);
    DDX_Control(pDX, StylePage::PaddingBottomSpin, m_pSpinBottom);
    // A negative padding would make browsers drop all four; each is refused where it is typed.
    DDX_Text(pDX, StylePage::PaddingBottom, m_Style.m_nPaddingBottom);
    DDV_MinInt(pDX, m_Style.m_nPaddingBottom, g_nPaddingMin);
    DDX_Text(pDX, StylePage::PaddingLeft, m_Style.m_nPaddingLeft);
    DDV_MinInt(pDX, m_Style.m_nPaddingLeft, g_nPaddingMin);
    DDX_Text(pDX, StylePage::PaddingRight, m_Style.m_nPaddingRight);
    DDV_MinInt(pDX, m_Style.m_nPaddingRight, g_nPaddingMin);
    DDX_Text(pDX, StylePage::PaddingTop, m_Style.m_nPaddingTop);
    DDV_MinInt(pDX, m_Style.m_nPaddingTop, g_nPaddingMin);
    DDX_Text(pDX, StylePage::BackText, m_Style.m_strBackText);
    m_pBackgroundHover->Exchange(pDX->m_bSaveAndValidate, m_Style.m_crBackgroundHover);
    m_pBackground->Exchange(pDX->m_bSaveAndValidate, m_Style.m_crBackground);
    m_pTextHover->Exchange(pDX->m_bSaveAndValidate, m_Style.m_crTextHover);
    m_pText->Exchange(pDX->m_bSaveAndValidate, m_Style.m_crText);
}

// A change of the style page's values, taken back by showing the values before it.
class CStyleStep : public CUndoStep {
public:
    // The step keeps full copies of both styles but only a reference to the page, so the page must
    // still exist when the step is undone or redone.
    CStyleStep(CStylePage& page, CStyleSettings before, CStyleSettings after)
        : m_Page(page), m_Before(std::move(before)), m_After(std::move(after))
    {
    }
    void Undo() override { m_Page.ShowStyle(m_Before); }
    void Redo() override { m_Page.ShowStyle(m_After); }

private:
    CStylePage& m_Page;
    CStyleSettings m_Before;
    CStyleSettings m_After;
};

bool CStylePage::OnInitDialog()
{
    // The base class comes first: m_pFonts, m_pSizes and the spin pointers used below are set only
    // in the exchange it runs.
    CPropertyPage::OnInitDialog();
    ShowStoredFont();
    FillSizes();
    for (CSpinButtonCtrl* pSpin : {m_pSpinTop, m_pSpinRight, m_pSpinLeft, m_pSpinBottom})
        pSpin->SetRange(g_nPaddingSpinMin, g_nPaddingSpinMax);
    // Taken from the controls once they are filled, and before the recording handlers are
    // connected, so filling the page makes no step.
    m_Recorded = ShownStyle();

    // After the handlers that take a chosen font or size: those come first, as they were connected.
    const auto record = [this] { RecordShownStyle(); };
    for (int nCombo : {StylePage::Font, StylePage::Size, StylePage::FontStyle})
        connect(GetDlgItem<QComboBox>(nCombo), &QComboBox::activated, this, record);
    for (int nEdit : {StylePage::PaddingLeft, StylePage::PaddingRight, StylePage::PaddingTop, StylePage::PaddingBottom,
                      StylePage::BackText}) {
        auto* pEdit = GetDlgItem<QLineEdit>(nEdit);
        connect(pEdit, &QLineEdit::editingFinished, this, record);
        // The spin buttons change a padding without the field having the focus.
        connect(pEdit, &QLineEdit::textChanged, this, [this, pEdit] {
            // While the user types, the field has the focus and the step waits for
            // editingFinished; otherwise typing 12 would leave one step for 1 and another for 12.
            if (!pEdit->hasFocus())
                RecordShownStyle();
        });
    }
    for (CColorPicker* pPicker : {m_pBackground, m_pText, m_pBackgroundHover, m_pTextHover})
        connect(pPicker, &CColorPicker::ColorOk, this, record);
    return true;
}

CEditHistory& CStylePage::History()
{
    return m_pHistory ? *m_pHistory : m_OwnHistory;
}

// Font name and size come from m_Style, since the font combo may show a marked entry whose text is
// not the stored name. The rest is read from the controls, over a copy of m_Recorded.
CStyleSettings CStylePage::ShownStyle() const
{
    CStyleSettings style = m_Recorded;
    style.m_strFontName = m_Style.m_strFontName;
    style.m_nFontSize = m_Style.m_nFontSize;
    style.m_nFontStyle = GetDlgItem<QComboBox>(StylePage::FontStyle)->currentIndex();
    const std::pair<int, int32_t CStyleSettings::*> paddings[] = {
        {StylePage::PaddingLeft, &CStyleSettings::m_nPaddingLeft},
        {StylePage::PaddingRight, &CStyleSettings::m_nPaddingRight},
        {StylePage::PaddingTop, &CStyleSettings::m_nPaddingTop},
        {StylePage::PaddingBottom, &CStyleSettings::m_nPaddingBottom}};
    for (const auto& [nEdit, pnPadding] : paddings) {
        bool bNumber = false;
        // Spaces around the number are allowed: " 8 " gives 8, while an empty field or 8px fails
        // to parse and leaves the recorded padding in place.
        const int nValue = GetDlgItem<QLineEdit>(nEdit)->text().trimmed().toInt(&bNumber);
        if (bNumber)
            style.*pnPadding = nValue;
    }
    style.m_strBackText = ToWide(GetDlgItem<QLineEdit>(StylePage::BackText)->text());
    style.m_crBackground = m_pBackground->Color();
    style.m_crText = m_pText->Color();
    style.m_crBackgroundHover = m_pBackgroundHover->Color();
    style.m_crTextHover = m_pTextHover->Color();
    return style;
}

void CStylePage::RecordShownStyle()
{
    if (m_bShowingStyle)
        return;
    CStyleSettings shown = ShownStyle();
    // Several signals can report one change, such as textChanged from a spin button followed by
    // editingFinished. The comparison lets only the first of them make a step.
    if (shown == m_Recorded)
        return;
    History().Record(std::make_unique<CStyleStep>(*this, m_Recorded, shown));
    m_Recorded = std::move(shown);
}

void CStylePage::ShowStyle(const CStyleSettings& style)
{
    m_Style = style;
    // Set together with m_Style, so that the next comparison starts from the style shown and an
    // undo makes no step of its own.
    m_Recorded = style;
    // The controls change one by one: none of those changes is the user's.
    m_bShowingStyle = true;
    // Filling a padding field emits textChanged; without the flag, a field lacking the focus would
    // record a half-changed style, with the new bottom padding beside the old left one.
    UpdateData(false);
    m_bShowingStyle = false;
    // The exchange leaves out font name and size, so both lists are set here separately.
    ShowStoredFont();
    m_pSizes->setCurrentIndex(FontSizeIndex(m_Style.m_nFontSize));
}

bool CStylePage::OnKillActive()
{
    // The focused field may not have sent editingFinished yet, so its value is recorded before the
    // base class decides whether the page may be left.
    RecordShownStyle();
    return CPropertyPage::OnKillActive();
}

bool CStylePage::OnQueryCancel()
{
    // A value typed and not yet left counts as a change too.
    RecordShownStyle();
    return MayDiscardChanges(History());
}

void CStylePage::ShowStoredFont()
{
    std::vector<std::u16string> entries;
    for (int n = 0; n < m_pFonts->count(); ++n)
        entries.push_back(ToWide(m_pFonts->itemText(n)));
    const std::u16string& strStored = m_Style.m_strFontName;
    if (strStored.empty() || IsInstalledFont(entries, strStored)) {
        m_pFonts->setCurrentIndex(FontEntryToShow(entries, strStored));
        return;
    }
    // A font this computer lacks shows by its name, marked, rather than as another font or nothing;
    // its entry carries the stored name, which stays unless the user picks another font.
    m_pFonts->insertItem(0, ToQString(NotInstalledFontEntry(strStored)), ToQString(strStored));
    m_pFonts->setCurrentIndex(0);
}

void CStylePage::FillSizes()
{
    for (const std::u16string& strSize : FontSizeTexts())
        m_pSizes->addItem(ToQString(strSize));
    m_pSizes->setCurrentIndex(FontSizeIndex(m_Style.m_nFontSize));
}

void CStylePage::OnFontChosen(int nEntry)
{
    if (nEntry < 0)
        return;
    // Where an entry carries data, as the marked one does, that is the name to store, because its
    // visible text has the mark added. Other entries are stored by their text.
    const QVariant stored = m_pFonts->itemData(nEntry);
    m_Style.m_strFontName = ToWide(stored.isValid() ? stored.toString() : m_pFonts->itemText(nEntry));
}

void CStylePage::OnSizeChosen(int nEntry)
{
    if (nEntry >= 0)
        m_Style.m_nFontSize = m_pSizes->itemText(nEntry).toInt();
}

void CStylePage::OnHelp()
{
    OpenHelpManual(m_strModulePath, EManualSection::StylePage);
}
