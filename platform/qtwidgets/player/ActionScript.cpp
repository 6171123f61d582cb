/*
 * Turns script text into typed actions. ParseActionScript drops blank and comment lines and hands
 * each remaining line to ParseAction, which looks up the verb, strips a trailing comment where the
 * verb allows one and fills in the fields that verb uses. The helpers report a bad argument by
 * throwing CLineError; ParseActionScript catches it, adds the line number and empties the action
 * list, so a script is accepted whole or not at all. Nothing here looks at a widget, so a control
 * number that parses may still match no control.
 */
#include "platform/qtwidgets/player/ActionScript.h"

#include <QKeySequence>

#include <map>

namespace {

// Verbs match whole and case-sensitively: "Click" is not an action. A new verb also needs a case
// in ParseAction's switch, and a place in TakesTextToLineEnd if its text may hold a "#".
const std::map<QString, EAction> g_Verbs = {
    {"page", EAction::Page},
    {"select", EAction::Select},
    {"click", EAction::Click},
    {"double-click", EAction::DoubleClick},
    {"type", EAction::Type},
    {"choose", EAction::Choose},
    {"key", EAction::Key},
    {"drag", EAction::Drag},
    {"expect", EAction::Expect},
    {"expect-tree", EAction::ExpectTree},
    {"expect-window", EAction::ExpectWindow},
    {"picture", EAction::Picture},
    {"answer", EAction::Answer},
};

// Holds the reason without a line number, which the helpers do not know. It has no std::exception
// base, so a handler must name this type.
class CLineError {
public:
    explicit CLineError(QString strWhat) : m_strWhat(std::move(strWhat)) {}
    const QString& What() const { return m_strWhat; }

private:
    QString m_strWhat;
};

// The first word of strRest and what follows the one blank after it.
std::pair<QString, QString> SplitFirstWord(const QString& strRest)
{
    const qsizetype nBlank = strRest.indexOf(u' ');
    if (nBlank < 0)
        return {strRest, QString()};
    // Further blanks stay in the second part: "5  a" gives "5" and " a", which keeps typed text
    // exact.
    return {strRest.left(nBlank), strRest.mid(nBlank + 1)};
}

int ParseControlId(const QString& strWord, CControlNames names)
{
    if (strWord.contains(QStringLiteral("::"))) {
        const QByteArray strName = strWord.toUtf8();
        // The comparison is exact, byte for byte in UTF-8, and the first match wins if the table
        // repeats a name.
        for (const auto& [strKnown, nID] : names)
            if (strKnown == std::string_view(strName.constData(), static_cast<size_t>(strName.size())))
                return nID;
        throw CLineError(QStringLiteral("\"%1\" names no control").arg(strWord));
    }
    bool bNumber = false;
    const int nID = strWord.toInt(&bNumber);
    // toInt would accept "+5", so the sign is refused separately. Zero is a valid number;
    // negatives are not, as -1 marks an action without a control.
    if (!bNumber || nID < 0 || strWord.startsWith(u'+'))
        throw CLineError(QStringLiteral("\"%1\" is not a control number").arg(strWord));
    return nID;
}

QString Required(const QString& strText, const char* szWhat)
{
    if (strText.isEmpty())
        throw CLineError(QStringLiteral("%1 is missing").arg(QString::fromLatin1(szWhat)));
    return strText;
}

QStringList RequiredPath(const QString& strText)
{
    // Trimming comes first so that a path of blanks alone counts as missing.
    const QStringList path = SplitTreePath(Required(strText.trimmed(), "the tree path"));
    for (const QString& strLabel : path) {
        // "A /  / B" splits into "A", "" and "B" and is refused here.
        if (strLabel.isEmpty())
            throw CLineError(QStringLiteral("the tree path \"%1\" has an empty label").arg(strText));
    }
    return path;
}

// "\n" becomes a line break and "\\" a backslash.
QString DecodeLineBreaks(const QString& strText)
{
    QString strDecoded;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        // Both characters of an escape are consumed together, so an escaped backslash followed by
        // "n" stays a backslash and an "n". A backslash before any other character, or at the end,
        // is kept as it is.
        if (strText[i] == u'\\' && i + 1 < strText.size() && (strText[i + 1] == u'n' || strText[i + 1] == u'\\')) {
            strDecoded += strText[i + 1] == u'n' ? u'\n' : u'\\';
            ++i;
        } else {
            strDecoded += strText[i];
        }
    }
    return strDecoded;
}

std::vector<QKeyCombination> ParseKeys(const QString& strText)
{
    const QStringList names = strText.split(u' ', Qt::SkipEmptyParts);
    if (names.isEmpty())
        throw CLineError("the keys are missing");
    std::vector<QKeyCombination> keys;
    for (const QString& strName : names) {
        const QKeySequence sequence = QKeySequence::fromString(strName, QKeySequence::PortableText);
        // Each word must be one key press: a chord such as "Ctrl+K,Ctrl+C" parses to two and is
        // refused.
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
            throw CLineError(QStringLiteral("\"%1\" is not a key").arg(strName));
        keys.push_back(sequence[0]);
    }
    return keys;
}

// Whether the action's last argument is text that runs to the end of the line, "#" included.
bool TakesTextToLineEnd(EAction nAction)
{
    return nAction == EAction::Type || nAction == EAction::Choose || nAction == EAction::Expect ||
           nAction == EAction::ExpectTree;
}

// The arguments without a trailing comment: a "#" that follows a blank (the one after the verb
// too), and the blanks before it.
QString WithoutTrailingComment(const QString& strRest)
{
    if (strRest.startsWith(u'#'))
        return QString();
    for (qsizetype i = 0; i + 1 < strRest.size(); ++i) {
        if ((strRest[i] == u' ' || strRest[i] == u'\t') && strRest[i + 1] == u'#') {
            qsizetype nEnd = i;
            // In "1   # OK" the "#" follows the blank at index 3; stepping back over the blanks
            // leaves "1". A "#" inside a word, as in "a#b", does not start a comment.
            while (nEnd > 0 && (strRest[nEnd - 1] == u' ' || strRest[nEnd - 1] == u'\t'))
                --nEnd;
            return strRest.left(nEnd);
        }
    }
    return strRest;
}

CScriptAction ParseAction(const QString& strLine, CControlNames names)
{
    const auto [strVerb, strWritten] = SplitFirstWord(strLine);
    const auto verb = g_Verbs.find(strVerb);
    if (verb == g_Verbs.end())
        throw CLineError(QStringLiteral("\"%1\" is not an action").arg(strVerb));
    CScriptAction action;
    action.nAction = verb->second;
    // Must be decided before any argument is read, because "type 5 a # b" types the "#" while
    // "click 5 # b" drops it.
    const QString strRest = TakesTextToLineEnd(action.nAction) ? strWritten : WithoutTrailingComment(strWritten);
    switch (action.nAction) {
    case EAction::Page:
    case EAction::ExpectWindow:
    case EAction::Answer: action.strText = Required(strRest, "the caption"); break;
    case EAction::Picture:
        action.strText = Required(strRest, "the file name");
        if (!action.strText.endsWith(".png", Qt::CaseInsensitive))
            throw CLineError(QStringLiteral("\"%1\" is not a .png file").arg(action.strText));
        break;
    case EAction::Select: action.path = RequiredPath(strRest); break;
    case EAction::Click: {
        action.nControlId = ParseControlId(Required(strRest, "the control number"), names);
        break;
    }
    case EAction::DoubleClick: {
        const auto [strId, strPath] = SplitFirstWord(Required(strRest, "the control number"));
        action.nControlId = ParseControlId(strId, names);
        // Without a path the action is a double click on the control itself, and action.path stays
        // empty.
        if (!strPath.isEmpty())
            action.path = RequiredPath(strPath);
        break;
    }
    case EAction::Type:
    case EAction::Expect:
    case EAction::Choose: {
        const auto [strId, strText] = SplitFirstWord(Required(strRest, "the control number"));
        action.nControlId = ParseControlId(strId, names);
        // Empty text is valid for type, which then clears the field, and for expect, which then
        // wants an empty control; an entry to choose must be named.
        action.strText = action.nAction == EAction::Choose ? Required(strText, "the entry") : strText;
        break;
    }
    case EAction::Key: action.keys = ParseKeys(strRest); break;
    case EAction::Drag: {
        // The first arrow splits the line. In "A / B -> C" it is found at 5, so the source is "A /
        // B" and the target starts at 5 + 4 = 9.
        const qsizetype nArrow = strRest.indexOf(QStringLiteral(" -> "));
        if (nArrow < 0)
            throw CLineError("a drag needs \"SOURCE -> TARGET\"");
        action.path = RequiredPath(strRest.left(nArrow));
        action.targetPath = RequiredPath(strRest.mid(nArrow + 4));
        break;
    }
    case EAction::ExpectTree: action.strText = DecodeLineBreaks(Required(strRest, "the tree")); break;
    }
    return action;
}

}  // namespace

QStringList SplitTreePath(const QString& strPath)
{
    // The blanks are part of the separator, so "A/B" is a single label and a label may contain a
    // bare slash.
    return strPath.split(QStringLiteral(" / "));
}

CParsedScript ParseActionScript(std::string_view strUtf8, CControlNames names)
{
    CParsedScript script;
    const QStringList lines = QString::fromUtf8(strUtf8.data(), static_cast<qsizetype>(strUtf8.size())).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString strLine = lines[i];
        if (strLine.endsWith(u'\r'))
            strLine.chop(1);
        const QString strTrimmed = strLine.trimmed();
        if (strTrimmed.isEmpty() || strTrimmed.startsWith(u'#'))
            continue;
        try {
            // Cuts only the leading blanks. Passing strTrimmed instead would lose trailing blanks
            // that belong to the text of type or expect.
            CScriptAction action = ParseAction(strLine.mid(strLine.indexOf(strTrimmed)), names);
            // Counted over all lines, skipped ones included, so the number matches what an editor
            // shows.
            action.nLine = static_cast<int>(i + 1);
            script.actions.push_back(std::move(action));
        } catch (const CLineError& error) {
            script.strError = QStringLiteral("script line %1: %2").arg(i + 1).arg(error.What());
            script.actions.clear();
            return script;
        }
    }
    return script;
}
