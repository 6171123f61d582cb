// A clipboard manager for the clipboard tests, on the display it is given, as desktop managers
// answer a program that ends: it owns CLIPBOARD_MANAGER and says "ready"; asked to SAVE_TARGETS, it
// fetches the clipboard's TARGETS and then every target (piece by piece when the owner sends it
// INCR), prints "TARGET: BYTES" for each and answers that it has saved them.
//   vantra_clipboard_manager_stub save | silent     (silent owns the selection and never answers)
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays the manager's side of the X clipboard hand-over on one connection and one thread. main
// connects, creates the window and claims the selection, setting the two globals before the
// helpers that need them, then waits for requests. SaveTargets turns one request into a series of
// fetches, each waiting for its own events, and answers the requestor at the end. The same window
// owns the manager selection and receives the fetched data, and a single property carries every
// transfer, so they have to run one after another.
xcb_connection_t* g_pConnection = nullptr;
xcb_window_t g_nWindow = 0;

template <class T> using CReply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 makes the server create the atom if it does not exist yet. Events that arrive during the
// wait stay queued for Await.
xcb_atom_t Atom(const char* pszName)
{
    CReply<xcb_intern_atom_reply_t> pReply(
        xcb_intern_atom_reply(g_pConnection,
                              xcb_intern_atom(g_pConnection, 0, static_cast<uint16_t>(std::strlen(pszName)), pszName),
                              nullptr),
        &std::free);
    return pReply->atom;
}

std::string AtomName(xcb_atom_t nAtom)
{
    CReply<xcb_get_atom_name_reply_t> pReply(xcb_get_atom_name_reply(g_pConnection,
                                                                     xcb_get_atom_name(g_pConnection, nAtom), nullptr),
                                             &std::free);
    return std::string(xcb_get_atom_name_name(pReply.get()),
                       static_cast<size_t>(xcb_get_atom_name_name_length(pReply.get())));
}

// An event passed on by another client has its top bit set: a SelectionNotify, type 31, comes in
// as 159, and the mask 0x7f brings it back to 31. Events of other types are thrown away, and a
// lost connection ends the process with 1.
CReply<xcb_generic_event_t> Await(uint8_t nType)
{
    while (xcb_generic_event_t* pEvent = xcb_wait_for_event(g_pConnection)) {
        if ((pEvent->response_type & 0x7f) == nType)
            return CReply<xcb_generic_event_t>(pEvent, &std::free);
        std::free(pEvent);
    }
    std::exit(1);
}

// Reads and deletes the property.
std::vector<uint8_t> TakeProperty(xcb_atom_t nProperty, xcb_atom_t* pnType = nullptr)
{
    // The 1 asks for deletion once the value is read whole; the length counts units of four bytes,
    // so 1u << 28 allows 1 GiB.
    CReply<xcb_get_property_reply_t> pReply(
        xcb_get_property_reply(g_pConnection,
                               xcb_get_property(g_pConnection, 1, g_nWindow, nProperty, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                1u << 28),
                               nullptr),
        &std::free);
    xcb_flush(g_pConnection);
    if (pnType)
        *pnType = pReply->type;
    const auto* pValue = static_cast<const uint8_t*>(xcb_get_property_value(pReply.get()));
    return std::vector<uint8_t>(pValue, pValue + xcb_get_property_value_length(pReply.get()));
}

// The target's bytes from the clipboard's owner, or nothing when it refuses.
bool Fetch(xcb_atom_t nTarget, std::vector<uint8_t>& bytes)
{
    const xcb_atom_t nProperty = Atom("STUB_DATA");
    xcb_convert_selection(g_pConnection, g_nWindow, Atom("CLIPBOARD"), nTarget, nProperty, XCB_CURRENT_TIME);
    xcb_flush(g_pConnection);
    const auto pNotify = Await(XCB_SELECTION_NOTIFY);
    if (reinterpret_cast<xcb_selection_notify_event_t*>(pNotify.get())->property == XCB_ATOM_NONE)
        return false;
    xcb_atom_t nType = 0;
    bytes = TakeProperty(nProperty, &nType);
    if (nType != Atom("INCR"))
        return true;
    // The INCR value is a size hint and no part of the data; taking the property, which deletes
    // it, told the owner to begin sending.
    bytes.clear();
    for (;;) {
        const auto pEvent = Await(XCB_PROPERTY_NOTIFY);
        const auto* pChange = reinterpret_cast<xcb_property_notify_event_t*>(pEvent.get());
        // The deletions made by TakeProperty are reported here as well; only a new value means
        // that a piece is ready.
        if (pChange->atom != nProperty || pChange->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        const std::vector<uint8_t> piece = TakeProperty(nProperty);
        // An empty piece ends the transfer: pieces of 5, 3 and 0 bytes give 8 bytes in all.
        if (piece.empty())
            return true;
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
}

void SaveTargets(const xcb_selection_request_event_t& request)
{
    std::vector<uint8_t> list;
    if (Fetch(Atom("TARGETS"), list)) {
        // The list is a row of four-byte atoms; 10 bytes would give two, at 0 and 4, and the rest
        // is ignored.
        for (size_t n = 0; n + 4 <= list.size(); n += 4) {
            xcb_atom_t nTarget = 0;
            std::memcpy(&nTarget, list.data() + n, 4);
            const std::string strName = AtomName(nTarget);
            std::vector<uint8_t> bytes;
            if (strName != "TARGETS" && strName != "MULTIPLE" && strName != "TIMESTAMP" && strName != "SAVE_TARGETS" &&
                Fetch(nTarget, bytes))
                std::printf("%s: %zu\n", strName.c_str(), bytes.size());
        }
    }
    xcb_selection_notify_event_t done{};
    done.response_type = XCB_SELECTION_NOTIFY;
    done.time = request.time;
    done.requestor = request.requestor;
    done.selection = request.selection;
    done.target = request.target;
    // Echoing the property means success, where none would mean refusal. The answer goes out after
    // the fetches because the requestor may end once it has it.
    done.property = request.property;
    xcb_send_event(g_pConnection, 0, request.requestor, 0, reinterpret_cast<const char*>(&done));
    xcb_flush(g_pConnection);
    std::printf("saved\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bSilent = argc > 1 && std::strcmp(argv[1], "silent") == 0;
    g_pConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(g_pConnection))
        return 1;
    const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(g_pConnection)).data;
    g_nWindow = xcb_generate_id(g_pConnection);
    // Without this mask the INCR loop in Fetch would never learn of a new piece.
    const uint32_t nMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(g_pConnection, XCB_COPY_FROM_PARENT, g_nWindow, pScreen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, pScreen->root_visual, XCB_CW_EVENT_MASK, &nMask);
    const xcb_atom_t nManager = Atom("CLIPBOARD_MANAGER");
    xcb_set_selection_owner(g_pConnection, g_nWindow, nManager, XCB_CURRENT_TIME);
    xcb_flush(g_pConnection);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const auto pEvent = Await(XCB_SELECTION_REQUEST);
        const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(pEvent.get());
        if (request.selection == nManager && request.target == Atom("SAVE_TARGETS") && !bSilent)
            SaveTargets(request);
    }
}
