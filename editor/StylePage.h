#pragma once
// The second page of the properties sheet, "Style": font, size, style, the four paddings, the back
// entry's caption and the four colours, on template 31244. It holds its own copy of the style; the
// sheet fills it before the page is shown and reads it after OK. A page never shown runs no
// exchange, so the copy comes back exactly as it went in.
//
// Font name and size change only when the user picks an entry; the exchange never writes them from
// the combos. Style, paddings, back text and colours are written by the exchange when the page is
// left or the sheet closed with OK; a padding that is not an integer keeps the page open.

#include "ControlAnchors.h"
#include "PropertyPage.h"
#include "StyleSettings.h"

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

    // The module's own file, beside which Help finds the manual.
    std::u16string m_strModulePath;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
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
};
