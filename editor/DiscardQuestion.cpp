/*
 * Lets the sheet close without a question when the history has no changes; otherwise any answer
 * but Discard keeps it open.
 */
#include "editor/DiscardQuestion.h"

#include "platform/qtwidgets/NativeDialogs.h"

bool MayDiscardChanges(const CEditHistory& history)
{
    if (!history.HasChanges())
        return true;
    return AfxMessageBoxChoices(g_szDiscardQuestion, MB_ICONQUESTION,
                                {{u"Discard", g_nDiscardAnswer}, {u"Keep editing", g_nKeepEditingAnswer}}) ==
           g_nDiscardAnswer;
}
