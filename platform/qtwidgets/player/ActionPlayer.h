#pragma once
// Replays a script of user actions (ActionScript.h) on the real widgets, through real mouse and
// key events, each action on the window that is active when it starts.
//
// The player runs from the event loop, one step per timer tick, so it keeps going inside every
// modal loop that an action opens (exec() inside exec()): start it, then run the window modally.
//
//     CParsedScript script = ParseActionScript("select Web Site / Products / Shoes\nclick 1\n");
//     CActionPlayer player(script.actions);
//     player.Start();
//     const int nResult = dlg.DoModal();
//     const QString strFailure = player.Conclude();   // empty when every action was done
//
// When an action cannot be done (no such window, control or entry; an expectation not met) the run
// stops with "script line N: what was found instead", and every window still open is cancelled,
// popups and message boxes first, so the modal loops return. A script that ends with windows still
// open cancels them the same way; a window that asks back and stays open is then closed unsaved. A window shown without a modal loop is driven by Run(), which
// spins the event loop until the script is done.

#include "platform/qtwidgets/player/ActionScript.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

class CActionPlayer : public QObject {
    Q_OBJECT
public:
    explicit CActionPlayer(std::vector<CScriptAction> actions, QObject* pParent = nullptr);

    // The first action runs on the event loop's next turn.
    void Start();
    // Starts and runs the event loop until the script is done and its windows are closed.
    QString Run();
    // After the modal run that the script drove: the failure, or "script line N: no window is
    // open" for an action that never ran; empty when all were done. Stops the player.
    QString Conclude();

signals:
    void Finished();

private:
    void Tick();
    void ScheduleTick();
    void Perform(const CScriptAction& action);
    void RunStep(const std::function<void()>& step);
    bool IsInsideRunningStep() const;
    void CloseTopWindow();
    // Steps after this one, each on its own tick and not before its delay, so that each may open
    // a modal loop of its own.
    void Then(std::function<void()> step, int nDelayMs = 0);

    QWidget& RequireWindow() const;
    QWidget& RequireControl(QWidget& window, int nID) const;
    QWidget& RequireUsable(QWidget& control, int nID) const;

    void SelectEntry(QWidget& window, const CScriptAction& action);
    void ClickControl(QWidget& window, const CScriptAction& action);
    void DoubleClickControl(QWidget& window, const CScriptAction& action);
    void TypeInto(QWidget& window, const CScriptAction& action);
    void ChooseEntry(QWidget& window, const CScriptAction& action);
    void DragEntry(QWidget& window, const CScriptAction& action);
    void ShowPage(QWidget& window, const CScriptAction& action);
    void ExpectText(QWidget& window, const CScriptAction& action);
    void ExpectTree(QWidget& window, const CScriptAction& action);
    void TakePicture(QWidget& window, const CScriptAction& action);
    void AnswerMessageBox(QWidget& window, const CScriptAction& action);

    std::vector<CScriptAction> m_Actions;
    size_t m_nNext = 0;
    struct CStep {
        qint64 nDueMs;
        std::function<void()> run;
    };
    std::deque<CStep> m_Steps;
    QElapsedTimer m_Clock;
    int m_nLine = 0;
    bool m_bStarted = false;
    bool m_bFailed = false;
    bool m_bFinished = false;
    QString m_strFailure;
    std::vector<int> m_StepLoopLevels;  // the event loop level each running step started in
    QPointer<QWidget> m_pClosing;
    std::vector<QPointer<QWidget>> m_Cancelled;  // the windows that the script's ending cancelled
    int m_nCloseAttempts = 0;
};
