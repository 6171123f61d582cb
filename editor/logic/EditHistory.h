#pragma once
// The undo history of one editing session: the steps done, in order, each able to undo and redo
// itself. A new step after some undos drops the steps that were undone. The history lives as long
// as the window that records into it; nothing of it is stored.
//
//     CEditHistory history;
//     history.Record(MakeMoveStep(tree, fromPath, hMoved));  // after the move was done
//     history.Undo();                                         // the move is taken back
//     history.HasChanges();                                   // false again

#include <memory>
#include <vector>

class CUndoStep {
public:
    virtual ~CUndoStep() = default;
    // Each is called only in the state that the other one (or the recorded action) left.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

class CEditHistory {
public:
    // A step that was just done.
    void Record(std::unique_ptr<CUndoStep> pStep);

    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone < m_Steps.size(); }
    // Each does nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();

    // Whether the steps in force changed anything: after undoing every one, nothing has changed.
    bool HasChanges() const { return m_nDone > 0; }

private:
    std::vector<std::unique_ptr<CUndoStep>> m_Steps;
    size_t m_nDone = 0;  // the steps before this index are in force
};
