#pragma once
// What this process put on the X clipboard goes with it when it ends, unless a clipboard manager
// takes a copy. Qt hands it over as the application object goes, but then waits up to five seconds
// for a manager that does not answer. Called before the application object ends, this asks the
// manager itself and waits at most nMaxWaitMs, keeping the event loop running so that the manager
// can fetch every format (large ones piece by piece), then gives up whatever the process still owns,
// so that Qt has nothing left to wait for.
//
//     QApplication application(argc, argv);
//     ...                                     // the user copies, closes the window
//     HandClipboardToManager();               // the copy lives on in the manager, if there is one
//
// True when a manager said it has taken the clipboard. Nothing happens off X11, or when the process
// owns neither the clipboard nor the selection.

bool HandClipboardToManager(int nMaxWaitMs = 150);
