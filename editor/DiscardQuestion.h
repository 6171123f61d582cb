#pragma once
// The question before the sheet is left with changes: they would be lost.

#include "editor/logic/EditHistory.h"

inline constexpr char16_t g_szDiscardQuestion[] = u"Discard your changes to the menu?";
// The question's answers, as a script's `answer` or a test's queued answer gives them.
inline constexpr int g_nDiscardAnswer = 1;
inline constexpr int g_nKeepEditingAnswer = 2;

// Whether the sheet may close without saving: at once when the history holds no change, else as
// the user answers.
bool MayDiscardChanges(const CEditHistory& history);
