/*
 * One index splits the step list, so undone steps stay stored for Redo until the next Record cuts
 * them off.
 */
#include "editor/logic/EditHistory.h"

void CEditHistory::Record(std::unique_ptr<CUndoStep> pStep)
{
    m_Steps.resize(m_nDone);
    m_Steps.push_back(std::move(pStep));
    m_nDone = m_Steps.size();
}

void CEditHistory::Undo()
{
    if (!CanUndo())
        return;
    --m_nDone;
    m_Steps[m_nDone]->Undo();
}

void CEditHistory::Redo()
{
    if (!CanRedo())
        return;
    m_Steps[m_nDone]->Redo();
    ++m_nDone;
}
