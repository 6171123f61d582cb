#include "ControlIds.h"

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
    for (QWidget* pControl : pWindow->findChildren<QWidget*>(strName)) {
        if (pControl->window() == pWindow->window())
            return pControl;
    }
    return nullptr;
}
