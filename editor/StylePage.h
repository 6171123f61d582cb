#pragma once
// The second page of the properties sheet, "Style": font, size, style, the four paddings, the back
// entry's caption and the four colours, on template 31244. It holds its own copies of the twelve
// style settings; the sheet fills them before the page is shown and reads them after OK. A page
// never shown runs no exchange, so its members come back exactly as they went in.
//
// Font name and size change only when the user picks an entry; the exchange never writes them from
// the combos. Style, paddings, back text and colours are written by the exchange when the page is
// left or the sheet closed with OK; a padding that is not an integer keeps the page open.

#include "ControlAnchors.h"
#include "DrawingContext.h"
#include "PropertyPage.h"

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

    std::u16string m_strFontName;
    int32_t m_nFontSize = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = 0;
    COLORREF m_crTextHover = 0;
    COLORREF m_crBackgroundHover = 0;
    int32_t m_nFontStyle = -1;
    int32_t m_nPaddingBottom = 0;
    int32_t m_nPaddingLeft = 0;
    int32_t m_nPaddingRight = 0;
    int32_t m_nPaddingTop = 0;
    std::u16string m_strBackText;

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
