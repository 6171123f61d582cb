#pragma once
// One edit of a menu object as the host runs it: the object is switched to the layout being edited,
// the properties sheet runs, and the project takes the object's settings only when the sheet
// changed them. The object keeps a font size per layout; the desktop layout (0) keeps its own
// before another layout is edited, so that editing a narrow layout never changes the desktop's.

#include "host/HostedMenu.h"

#include <cstdint>
#include <functional>

// Runs runSheet (which calls Properties) on the object switched to nLayout; afterwards the object
// is back on the desktop layout, as publishing expects it. Answers true, with the project's settings
// block replaced, when the sheet changed the object; false leaves the project as it was.
bool EditMenuObject(CHostedMenu& menu, int32_t nLayout, const std::function<void()>& runSheet);
