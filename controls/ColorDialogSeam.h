#pragma once
// The system colour dialog behind "More Colors...", reached through one replaceable function so that
// tests answer it without a native dialog (as they answer message boxes and file dialogs).

#include "DrawingContext.h"

#include <functional>
#include <optional>

class QWidget;

// The chosen colour, or nothing when the user cancelled.
using ColorDialogFunction = std::function<std::optional<COLORREF>(QWidget* pOwner, COLORREF crStart)>;

// Runs the colour dialog modally, owned by pOwner, starting at crStart, fully opened.
std::optional<COLORREF> RunColorDialog(QWidget* pOwner, COLORREF crStart);

// Puts fnDialog in place of the system dialog until the returned object is destroyed.
class CColorDialogOverride {
public:
    explicit CColorDialogOverride(ColorDialogFunction fnDialog);
    ~CColorDialogOverride();
    CColorDialogOverride(const CColorDialogOverride&) = delete;
    CColorDialogOverride& operator=(const CColorDialogOverride&) = delete;

private:
    ColorDialogFunction m_fnPrevious;
};
