#pragma once
// The address box of the item dialog: an editable drop-down combo box whose list offers the
// addresses confirmed with OK in earlier runs, kept per user under the host's registry location.
//
//     auto* pURL = dlg.Add<CHistoryCombo>(5004, 50, 40, 180, 100);
//     ...fill the controls, then
//     pURL->LoadHistory(u"URL_History");       // key Software\KEY\PROFILE\URL_History
//     ...on OK
//     pURL->AddToHistory();                     // remembers the typed address, saves the list
//
// Entries stay in the order they were added, oldest first; each carries its extra data, stored
// after a "|". Page links ("./"), the bare "http://" and blank text are never remembered.

#include "controls/RegKeyEx.h"

#include <QComboBox>

#include <string>
#include <string_view>

class CHistoryCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CHistoryCombo(QWidget* pParent = nullptr);

    // Loads the stored entries into the list, leaving the edit text alone. When the key cannot be
    // opened, nothing is loaded and nothing will be saved.
    void LoadHistory(std::u16string_view strHistoryName);
    // Adds the trimmed edit text as the newest entry (dropping the oldest at m_nMaxEntries), or
    // finds it among the entries without regard to letter case; then saves. The entry's index, or
    // -1 when the text is not remembered.
    int AddToHistory();
    void SaveHistory();
    // Removes entry nIndex (the user's Delete on the open list) and saves the list at once; the
    // stored list ends after its last entry, so the removed one does not come back.
    void RemoveEntry(int nIndex);

    // Entry i's extra data.
    std::u16string GetEntryData(int nIndex) const;

    const std::u16string& GetHistoryName() const { return m_strHistoryName; }

    // The longest stored value that is loaded, in characters (the buffer of 260 with its zero).
    static constexpr int g_nMaxValueChars = 259;

private:
    // Runs a change of the list without letting it replace the edit text.
    template <class F> void KeepingEditText(F change);

    std::u16string m_strHistoryName;
    CRegKeyEx m_RegKey;
    int32_t m_nMaxEntries = 16;
    bool m_bEntryData = true;
};
