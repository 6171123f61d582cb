#pragma once
// Data exchange: a dialog or page has one DoDataExchange that moves every member into its control
// (loading, m_bSaveAndValidate false) or back (saving, true), one DDX_ call per member:
//
//     void CMyPage::DoDataExchange(CDataExchange* pDX)
//     {
//         DDX_Control(pDX, 5043, m_pFontCombo);     // finds the control once, by template number
//         DDX_CBIndex(pDX, 276, m_nFontStyle);
//         DDX_Text(pDX, 5070, m_nPaddingBottom);    // refuses "12px" with the integer message
//         DDX_Text(pDX, 5072, m_strBackText);
//     }
//
// Handlers read all controls into the members (UpdateData(true)), change the members, then write
// them back (UpdateData(false)). A value that does not parse shows the framework's message, gives
// its control the focus and stops the exchange: UpdateData then answers false and the members
// exchanged before it keep their new values, as on the platform.

#include "platform/qtwidgets/ControlIds.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The exchange was stopped by a value that does not parse; UpdateData catches it.
class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange stopped"; }
};

class CDataExchange {
public:
    CDataExchange(QWidget& window, bool bSaveAndValidate);

    // The control of that number, which a failure then focuses. A missing control is a fault of the
    // dialog's own code, reported as std::logic_error.
    QWidget* PrepareCtrl(int nIDC);
    // Focuses the control prepared last (selecting an edit's text) and stops the exchange.
    [[noreturn]] void Fail();
    // The control prepared last, null before the first.
    QWidget* LastControl() const { return m_pLastControl; }

    const bool m_bSaveAndValidate;
    QWidget& m_DlgWnd;

private:
    QWidget* m_pLastControl = nullptr;
};

// Runs an exchange the way UpdateData of a dialog or page does: false when a value did not parse.
bool RunDataExchange(QWidget& window, bool bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange);

// The framework's message for a field that must hold an integer, when the field has no label.
extern const char16_t g_szParseIntMessage[];

// The name of the field that the control is: the text of the label whose buddy it is, without its
// mnemonic and closing colon ("Padding top" of "Padding &top:"); empty when no label names it.
std::u16string FieldNameOf(const QWidget& window, const QWidget& control);
// "Padding top: please enter an integer.", or g_szParseIntMessage for a field without a name.
std::u16string ParseIntMessage(std::u16string_view strField);

// Edit fields, editable combo boxes and labels: their text. A 32-bit integer accepts blanks
// around an optional sign and its digits and nothing else.
void DDX_Text(CDataExchange* pDX, int nIDC, std::u16string& strValue);
void DDX_Text(CDataExchange* pDX, int nIDC, int32_t& nValue);
// Combo boxes: the selected index, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int32_t& nIndex);
// Combo boxes: the edit text, or the selected entry's text of a list-only one. Loading a list-only
// box selects the first entry that begins with the text, ignoring case, and none when no entry does.
void DDX_CBString(CDataExchange* pDX, int nIDC, std::u16string& strValue);

// Validation after the exchange of the value's control, when saving: a value below nMin is refused
// with "Padding left must be 0 or more." (naming the field), and the control takes the focus.
void DDV_MinInt(CDataExchange* pDX, int32_t nValue, int32_t nMin);

// Binds a control member to the control of that number and class the first time; a control of
// another class is a fault of the dialog's code (std::logic_error).
template <class T> void DDX_Control(CDataExchange* pDX, int nIDC, T*& pControl)
{
    if (pControl != nullptr)
        return;
    pControl = qobject_cast<T*>(pDX->PrepareCtrl(nIDC));
    if (pControl == nullptr)
        throw std::logic_error("control " + std::to_string(nIDC) + " is not of the class it is bound as");
}

// Parses the way the integer exchange does: blanks, an optional sign, digits, blanks; nothing else,
// and only values that fit 32 bits.
bool ParseExchangeInt(std::u16string_view strText, int32_t& nValue);
