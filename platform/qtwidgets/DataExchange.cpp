/*
 * Moves values between a dialog's controls and variables; m_bSaveAndValidate set means reading the
 * controls, otherwise they are filled. RunDataExchange runs the caller's function, whose DDX_
 * calls each fetch their control through PrepareCtrl, which remembers it as the last one. A failed
 * check shows a message, then Fail focuses that control and throws, and RunDataExchange turns the
 * exception into false. A DDV_ check therefore belongs right after the DDX_ call for its control,
 * before another is prepared.
 */
#include "platform/qtwidgets/DataExchange.h"

#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

const char16_t g_szParseIntMessage[] = u"Please enter an integer.";

CDataExchange::CDataExchange(QWidget& window, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_DlgWnd(window)
{
}

QWidget* CDataExchange::PrepareCtrl(int nIDC)
{
    QWidget* pControl = FindControl(&m_DlgWnd, nIDC);
    // A wrong number is a programming mistake, not bad input: RunDataExchange does not catch this
    // exception.
    if (pControl == nullptr)
        throw std::logic_error("the dialog has no control " + std::to_string(nIDC));
    m_pLastControl = pControl;
    return pControl;
}

void CDataExchange::Fail()
{
    // The text is selected so that typing replaces the rejected entry; a list-only combo box has
    // no line edit and just gets the focus.
    if (m_pLastControl != nullptr) {
        m_pLastControl->setFocus(Qt::OtherFocusReason);
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_pLastControl))
            pEdit->selectAll();
        else if (auto* pCombo = qobject_cast<QComboBox*>(m_pLastControl); pCombo && pCombo->lineEdit())
            pCombo->lineEdit()->selectAll();
    }
    // Leaves the whole exchange, so steps after a failed one do not run.
    throw CUserException();
}

// The whole text has to be one number, blanks around it aside: " 42 " gives 42, while "4x", "-"
// and a blank text fail. On failure nValue keeps its old value.
bool ParseExchangeInt(std::u16string_view strText, int32_t& nValue)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < strText.size() && (strText[i] == u' ' || strText[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == u'-' || strText[i] == u'+'))
        bNegative = strText[i++] == u'-';
    const size_t nFirstDigit = i;
    int64_t nMagnitude = 0;
    while (i < strText.size() && strText[i] >= u'0' && strText[i] <= u'9') {
        nMagnitude = nMagnitude * 10 + (strText[i++] - u'0');
        // The limit is one above the largest positive value so that -2147483648 can pass; testing
        // at each digit also keeps a long row of digits from overflowing 64 bits.
        if (nMagnitude > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    if (i == nFirstDigit)
        return false;
    skipBlanks();
    if (i != strText.size())
        return false;
    const int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
    // Stops 2147483648 without a minus sign, which the loop let through.
    if (nSigned > std::numeric_limits<int32_t>::max())
        return false;
    nValue = static_cast<int32_t>(nSigned);
    return true;
}

// Values read before a failing step stay changed; nothing is rolled back.
bool RunDataExchange(QWidget& window, bool bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange)
{
    CDataExchange dx(window, bSaveAndValidate);
    try {
        exchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

namespace {

QString ControlText(QWidget* pControl)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        return pEdit->text();
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        return pCombo->currentText();
    if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl))
        return pText->toPlainText();
    if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text();
    // Other widgets have no text of their own kind here, so the window title stands in, as it does
    // in SetControlText.
    return pControl->windowTitle();
}

void SetControlText(QWidget* pControl, const QString& strText)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->setText(strText);
    else if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
        // The text of a list-only box is its selected entry, which a text does not choose.
        if (pCombo->isEditable())
            pCombo->setEditText(strText);
    } else if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl))
        pText->setPlainText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        pLabel->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        pButton->setText(strText);
    else
        pControl->setWindowTitle(strText);
}

// A control of another type is treated like a missing one, with a logic_error that ends the
// exchange.
QComboBox* PrepareCombo(CDataExchange* pDX, int nIDC)
{
    auto* pCombo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(nIDC));
    if (pCombo == nullptr)
        throw std::logic_error("control " + std::to_string(nIDC) + " is not a combo box");
    return pCombo;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::u16string& strValue)
{
    QWidget* pControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        strValue = ToWide(ControlText(pControl));
    else
        SetControlText(pControl, ToQString(strValue));
}

void DDX_Text(CDataExchange* pDX, int nIDC, int32_t& nValue)
{
    QWidget* pControl = pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pControl, QString::number(nValue));
        return;
    }
    if (!ParseExchangeInt(ToWide(ControlText(pControl)), nValue)) {
        // The message has to come before Fail, which does not return.
        AfxMessageBox(ParseIntMessage(FieldNameOf(pDX->m_DlgWnd, *pControl)), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDV_MinInt(CDataExchange* pDX, int32_t nValue, int32_t nMin)
{
    // Values on their way to the control are not checked, and nMin itself is accepted.
    if (!pDX->m_bSaveAndValidate || nValue >= nMin)
        return;
    const QWidget* pControl = pDX->LastControl();
    std::u16string strField = pControl != nullptr ? FieldNameOf(pDX->m_DlgWnd, *pControl) : std::u16string();
    // Without a labelled field the message reads, for a minimum of 1, "The value must be 1 or
    // more."
    if (strField.empty())
        strField = u"The value";
    AfxMessageBox(strField + u" must be " + ToWide(QString::number(nMin)) + u" or more.", MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Takes the name from the label whose buddy is the control, so "&Width:" gives "Width"; empty when
// no label points to it.
std::u16string FieldNameOf(const QWidget& window, const QWidget& control)
{
    for (const QLabel* pLabel : window.findChildren<QLabel*>()) {
        if (pLabel->buddy() != &control)
            continue;
        QString strName;
        const QString strText = pLabel->text();
        for (qsizetype i = 0; i < strText.size(); ++i) {
            // Skips the marker and keeps what follows, so "R&&D" becomes "R&D"; a lone ampersand
            // at the end stays.
            if (strText[i] == u'&' && i + 1 < strText.size())
                ++i;
            strName += strText[i];
        }
        strName = strName.trimmed();
        if (strName.endsWith(u':'))
            strName.chop(1);
        // Trimmed again because a blank may have stood before the colon, as in "Width :".
        return ToWide(strName.trimmed());
    }
    return std::u16string();
}

std::u16string ParseIntMessage(std::u16string_view strField)
{
    if (strField.empty())
        return g_szParseIntMessage;
    return std::u16string(strField) + u": please enter an integer.";
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int32_t& nIndex)
{
    QComboBox* pCombo = PrepareCombo(pDX, nIDC);
    // With no entry selected this reads -1, and an index outside the list clears the selection
    // when written, so -1 survives the trip both ways.
    if (pDX->m_bSaveAndValidate)
        nIndex = pCombo->currentIndex();
    else
        pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::u16string& strValue)
{
    QComboBox* pCombo = PrepareCombo(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        strValue = ToWide(pCombo->currentText());
        return;
    }
    if (pCombo->isEditable()) {
        pCombo->setEditText(ToQString(strValue));
        return;
    }
    // A list-only box selects the first entry that begins with the text in either case: with Large
    // and Larger listed, "larg" picks Large. No match leaves -1, which clears the selection.
    const QString strPrefix = ToQString(strValue);
    int nFound = -1;
    for (int i = 0; i < pCombo->count() && nFound < 0; ++i) {
        if (pCombo->itemText(i).startsWith(strPrefix, Qt::CaseInsensitive))
            nFound = i;
    }
    pCombo->setCurrentIndex(nFound);
}
