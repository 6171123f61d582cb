/*
 * Asks the X11 clipboard manager to copy this process's clipboard, waits a limited time for the
 * answer, then releases what is still owned. The request is a selection conversion made from a
 * temporary window. A native event filter recognises the reply and ends a nested event loop, which
 * a timer ends otherwise. Other events of the application are dispatched during that loop too.
 */
#include "platform/qtwidgets/ClipboardHandOver.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Waits for the server's reply, which the caller has to free; the 0 lets the server create a name
// it does not know yet.
xcb_atom_t InternAtom(xcb_connection_t* pConnection, const char* pszName)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> pReply(
        xcb_intern_atom_reply(pConnection,
                              xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(std::strlen(pszName)), pszName),
                              nullptr),
        &std::free);
    return pReply ? pReply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t SelectionOwner(xcb_connection_t* pConnection, xcb_atom_t nSelection)
{
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> pReply(
        xcb_get_selection_owner_reply(pConnection, xcb_get_selection_owner(pConnection, nSelection), nullptr),
        &std::free);
    return pReply ? pReply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// Ends the loop when the manager's answer to the window's request arrives.
class CSavedNotice : public QAbstractNativeEventFilter {
public:
    CSavedNotice(xcb_window_t nRequestor, QEventLoop& loop) : m_nRequestor(nRequestor), m_Loop(loop) {}

    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
        // The top bit marks events sent by another client, as selection replies are; without
        // masking it off the comparison would fail.
        if ((pEvent->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        const auto* pNotify = static_cast<const xcb_selection_notify_event_t*>(pMessage);
        // Replies to other windows' requests pass on to Qt untouched.
        if (pNotify->requestor != m_nRequestor)
            return false;
        // A reply without a property means the manager refused.
        m_bSaved = pNotify->property != XCB_ATOM_NONE;
        m_Loop.quit();
        return true;
    }

    bool Saved() const { return m_bSaved; }

private:
    const xcb_window_t m_nRequestor;
    QEventLoop& m_Loop;
    bool m_bSaved = false;
};

bool AskManagerToSave(xcb_connection_t* pConnection, int nMaxWaitMs)
{
    const xcb_atom_t nManager = InternAtom(pConnection, "CLIPBOARD_MANAGER");
    // An unowned manager selection means no manager is running, so there is nothing to wait for.
    if (nManager == XCB_ATOM_NONE || SelectionOwner(pConnection, nManager) == XCB_WINDOW_NONE)
        return false;
    const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data;
    const xcb_window_t nRequestor = xcb_generate_id(pConnection);
    xcb_create_window(pConnection, XCB_COPY_FROM_PARENT, nRequestor, pScreen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, pScreen->root_visual, 0, nullptr);
    QEventLoop loop;
    CSavedNotice notice(nRequestor, loop);
    // Has to be in place before the loop dispatches the reply.
    qApp->installNativeEventFilter(&notice);
    xcb_convert_selection(pConnection, nRequestor, nManager, InternAtom(pConnection, "SAVE_TARGETS"),
                          InternAtom(pConnection, "VANTRA_CLIPBOARD_SAVED"), XCB_CURRENT_TIME);
    // xcb buffers requests; unsent, this one could leave the loop waiting for nothing until the
    // timer.
    xcb_flush(pConnection);
    // Tied to the loop object, so a timer still pending after an early answer goes with it.
    QTimer::singleShot(nMaxWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeNativeEventFilter(&notice);
    xcb_destroy_window(pConnection, nRequestor);
    xcb_flush(pConnection);
    return notice.Saved();
}

}  // namespace

bool HandClipboardToManager(int nMaxWaitMs)
{
    auto* pX11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QClipboard* pClipboard = pX11 != nullptr ? QGuiApplication::clipboard() : nullptr;
    if (pClipboard == nullptr || (!pClipboard->ownsClipboard() && !pClipboard->ownsSelection()))
        return false;
    // Only the clipboard is offered to the manager; the mouse selection is just released below.
    const bool bSaved = pClipboard->ownsClipboard() && AskManagerToSave(pX11->connection(), nMaxWaitMs);
    // A manager that saved the clipboard has taken it over by now; what is still ours would be lost
    // with the process anyway, and holding it would make Qt ask the manager again.
    for (QClipboard::Mode nMode : {QClipboard::Clipboard, QClipboard::Selection}) {
        // Ownership is asked again for each mode, since clearing one that has passed to another
        // owner would wipe that owner's content.
        if (nMode == QClipboard::Clipboard ? pClipboard->ownsClipboard() : pClipboard->ownsSelection())
            pClipboard->clear(nMode);
    }
    return bSaved;
}
