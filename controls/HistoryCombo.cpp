/*
 * Mirrors an editable combo box's list in numbered registry values. LoadHistory has to come first,
 * since it opens the key and sets the history name, without which SaveHistory writes nothing.
 * Entry i is stored under the name followed by i, as text, a bar and data. AddToHistory and
 * RemoveEntry change the list and then write it out from entry 0.
 */
#include "controls/HistoryCombo.h"

#include "platform/HostApplication.h"
#include "platform/WideString.h"
#include "platform/qtwidgets/WidgetStrings.h"

CHistoryCombo::CHistoryCombo(QWidget* pParent) : QComboBox(pParent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

// QComboBox can select an entry and take over its text when the list changes. The typed text is
// therefore saved first and put back last, after setCurrentIndex(-1), which itself clears the edit
// field.
template <class F> void CHistoryCombo::KeepingEditText(F change)
{
    const QString strEdit = currentText();
    change();
    setCurrentIndex(-1);
    setEditText(strEdit);
}

void CHistoryCombo::LoadHistory(std::u16string_view strHistoryName)
{
    // "Software\%s\%s\%s" of the host's registry key, its profile and the history name.
    if (m_RegKey.Create(HKEY_CURRENT_USER, GetHostKeyPath(strHistoryName)) != ERROR_SUCCESS)
        return;
    m_strHistoryName = strHistoryName;
    KeepingEditText([this] {
        char16_t szValue[g_nMaxValueChars + 1];
        for (int32_t n = 0;; ++n) {
            // QueryValue overwrites the count with the bytes it used, so each round starts again
            // from the full buffer size.
            uint32_t nBytes = sizeof szValue;
            if (m_RegKey.QueryValue(szValue, m_strHistoryName + FormatDecimal(n), &nBytes) != ERROR_SUCCESS ||
                szValue[0] == u'\0')
                break;
            const std::u16string_view strValue(szValue);
            const size_t nBar = strValue.find(u'|');
            // Without a bar, nBar is npos and the whole value is the text; "a|b|c" gives text "a"
            // and data "b".
            const std::u16string_view strText = strValue.substr(0, nBar);
            std::u16string_view strData;
            if (nBar != std::u16string_view::npos) {
                strData = strValue.substr(nBar + 1);
                strData = strData.substr(0, strData.find(u'|'));
            }
            addItem(ToQString(strText), ToQString(strData));
        }
    });
}

int CHistoryCombo::AddToHistory()
{
    std::u16string strText = ToWide(currentText());
    TrimLeft(strText);
    TrimRight(strText);
    if (strText.empty() || strText.find(u"./") != std::u16string::npos || strText == u"http://")
        return -1;
    int nIndex = -1;
    for (int i = 0; i < count() && nIndex < 0; ++i) {
        if (EqualsNoCase(ToWide(itemText(i)), strText))
            nIndex = i;
    }
    if (nIndex < 0) {
        KeepingEditText([&] {
            // At the limit of 16 the oldest goes first, so the new entry lands at index 15.
            if (count() >= m_nMaxEntries)
                removeItem(0);
            addItem(ToQString(strText), QString());
        });
        nIndex = count() - 1;
    }
    SaveHistory();
    return nIndex;
}

void CHistoryCombo::SaveHistory()
{
    if (m_strHistoryName.empty())
        return;
    for (int i = 0; i < count(); ++i) {
        std::u16string strValue = ToWide(itemText(i));
        if (m_bEntryData)
            strValue += u"|" + GetEntryData(i);
        m_RegKey.SetValue(strValue, m_strHistoryName + FormatDecimal(i));
    }
}

std::u16string CHistoryCombo::GetEntryData(int nIndex) const
{
    return ToWide(itemData(nIndex).toString());
}

void CHistoryCombo::RemoveEntry(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return;
    KeepingEditText([&] { removeItem(nIndex); });
    SaveHistory();
    // An empty value ends the list when it is loaded again.
    if (!m_strHistoryName.empty())
        m_RegKey.SetValue(u"", m_strHistoryName + FormatDecimal(count()));
}
