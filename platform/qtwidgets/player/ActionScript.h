#pragma once
// A script of user actions: UTF-8 text, one action a line; blank lines and lines whose first
// non-blank character is "#" are ignored.
//
//     page CAPTION                 the sheet's page with that tab caption
//     select PATH                  the tree entry at that path of labels, "Menu / Blog / Sub Menu 1"
//     click ID | double-click ID   the control with that template number, or its name: "GeneralPage::Add"
//     double-click ID PATH         the entry at PATH of tree ID
//     type ID TEXT                 replaces the text of an edit field or editable combo box
//     choose ID TEXT               the list entry with that text of a combo box or list
//     key KEY...                   key presses to the focused control, in Qt's names ("Ctrl+C")
//     drag PATH -> PATH            one tree entry onto another with the mouse
//     expect ID TEXT               the control's text must be TEXT
//     expect-tree TEXT             the whole tree, an entry a line indented two blanks a level, "\n" between
//     expect-window CAPTION        the active window's caption
//     picture FILE.png             a picture of the active window
//     answer BUTTON                presses the button with that caption in the message box on top
//
// TEXT is the rest of the line after the blank that ends ID, kept as written, "#" included. The
// other actions may end in a comment: a "#" after a blank, "click 1   # OK". An ID with "::" in it
// is a name that the caller's table of names gives a number.

#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

enum class EAction {
    Page,
    Select,
    Click,
    DoubleClick,
    Type,
    Choose,
    Key,
    Drag,
    Expect,
    ExpectTree,
    ExpectWindow,
    Picture,
    Answer,
};

struct CScriptAction {
    int nLine = 0;  // 1-based line of the script
    EAction nAction = EAction::Click;
    int nControlId = -1;                // click, double-click, type, choose, expect
    QString strText;                    // the caption, text, file or button; for expect-tree with its line breaks
    QStringList path;                   // select, double-click on a tree, the source of drag
    QStringList targetPath;             // drag
    std::vector<QKeyCombination> keys;  // key
};

struct CParsedScript {
    std::vector<CScriptAction> actions;
    // "script line N: ..." for the first line that is not an action; the script is then wrong usage.
    std::optional<QString> strError;
};

// The names that a script may give controls by, each with its template number.
using CControlNames = std::span<const std::pair<std::string_view, int>>;

CParsedScript ParseActionScript(std::string_view strUtf8, CControlNames names = {});

// The labels of "Menu / Blog / Sub Menu 1".
QStringList SplitTreePath(const QString& strPath);
