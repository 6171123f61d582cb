#pragma once
// The second page of the properties sheet, "Style": font, size, style, the four paddings, the back
// entry's caption and the four colours, on template 31244. It holds its own copy of the style; the
// sheet fills it before the page is shown and reads it after OK. A page never shown runs no
// exchange, so the copy comes back exactly as it went in.
//
// Font name and size change only when the user picks an entry; the exchange never writes them from
// the combos. Style, paddings, back text and colours are written by the exchange when the page is
// left or the sheet closed with OK; a padding that is not an integer keeps the page open.
//
// Each value the user changes (a choice made, a field left, a colour picked) is a step in
// m_pHistory, the sheet's history shared with its other pages (a page shown alone keeps its own);
// undoing it shows the values as they were.

#include "controls/ControlAnchors.h"
#include "editor/logic/EditHistory.h"
#include "model/StyleSettings.h"
#include "platform/qtwidgets/PropertyPage.h"

#include <cstdint>
#include <string>

class CColorPicker;
class CFontCombobox;
class CSpinButtonCtrl;
class QComboBox;

class CStylePage : public CPropertyPage {
    Q_OBJECT
public:
    CStylePage();

    CStyleSettings m_Style;
    CEditHistory* m_pHistory = nullptr;  // not owned; set before the page is first shown

    // The module's own file, beside which Help finds the manual.
    std::u16string m_strModulePath;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool OnKillActive() override;
    bool OnQueryCancel() override;

private:
    friend class CStyleStep;
    CEditHistory& History();
    // The values the controls show: a padding that does not parse keeps the value recorded last.
    CStyleSettings ShownStyle() const;
    // A step for what the user changed since the last one, if anything.
    void RecordShownStyle();
    // Shows style in the controls, as undo and redo give it back.
    void ShowStyle(const CStyleSettings& style);

    void ShowStoredFont();
    void FillSizes();
    void OnFontChosen(int nEntry);
    void OnSizeChosen(int nEntry);

    CColorPicker* m_pBackground = nullptr;
    CColorPicker* m_pBackgroundHover = nullptr;
    CColorPicker* m_pText = nullptr;
    CColorPicker* m_pTextHover = nullptr;
    QComboBox* m_pSizes = nullptr;
    CFontCombobox* m_pFonts = nullptr;
    CSpinButtonCtrl* m_pSpinTop = nullptr;
    CSpinButtonCtrl* m_pSpinRight = nullptr;
    CSpinButtonCtrl* m_pSpinLeft = nullptr;
    CSpinButtonCtrl* m_pSpinBottom = nullptr;
    CControlAnchors m_Anchors;
    CStyleSettings m_Recorded;  // the values as the history has them
    bool m_bShowingStyle = false;
    CEditHistory m_OwnHistory;  // when the sheet hands in none
};
