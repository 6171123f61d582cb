#include "platform/qtwidgets/ControlIds.h"

void SetControlId(QWidget* pControl, int nID)
{
    pControl->setObjectName(QString::number(nID));
}

int GetControlId(const QWidget* pControl)
{
    bool bNumber = false;
    const int nID = pControl->objectName().toInt(&bNumber);
    return bNumber ? nID : -1;
}

QWidget* FindControl(const QWidget* pWindow, int nID)
{
    const QString strName = QString::number(nID);
    QWidget* pHidden = nullptr;
    for (QWidget* pControl : pWindow->findChildren<QWidget*>(strName)) {
        if (pControl->window() != pWindow->window())
            continue;
        // Pages of a sheet may share numbers; the one on the page shown is the one meant.
        if (pControl->isVisible())
            return pControl;
        if (pHidden == nullptr)
            pHidden = pControl;
    }
    return pHidden;
}
