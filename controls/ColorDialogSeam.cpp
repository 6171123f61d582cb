/*
 * Lets the user choose a colour through one replaceable function slot: RunColorDialog calls
 * whatever the slot holds, and a CColorDialogOverride swaps its content for its own lifetime.
 */
#include "ColorDialogSeam.h"

#include "QtColors.h"

#include <QColorDialog>

#include <utility>

namespace {

std::optional<COLORREF> RunSystemColorDialog(QWidget* pOwner, COLORREF crStart)
{
    QColorDialog dialog(ColorOf(crStart), pOwner);
    // Any colour the dialog offers is allowed; only the alpha channel has no place in a COLORREF.
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ColorRefOf(dialog.selectedColor());
}

// A local static is filled on first use, so the slot is ready whenever an override or a caller
// reaches it.
ColorDialogFunction& CurrentColorDialog()
{
    static ColorDialogFunction s_fnDialog = RunSystemColorDialog;
    return s_fnDialog;
}

}  // namespace

std::optional<COLORREF> RunColorDialog(QWidget* pOwner, COLORREF crStart)
{
    return CurrentColorDialog()(pOwner, crStart);
}

CColorDialogOverride::CColorDialogOverride(ColorDialogFunction fnDialog)
    : m_fnPrevious(std::exchange(CurrentColorDialog(), std::move(fnDialog)))
{
}

// Puts back what the constructor found, so nested overrides must end in reverse order of creation.
CColorDialogOverride::~CColorDialogOverride()
{
    CurrentColorDialog() = std::move(m_fnPrevious);
}
