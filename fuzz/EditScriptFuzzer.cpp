// An edit script, as vantra edit --script reads it before it plays a single action: any bytes give
// actions or one error that names a line of the script, never a crash.
#include "boundary/DialogControls.h"
#include "fuzz/FuzzChecks.h"
#include "platform/qtwidgets/player/ActionScript.h"

#include <algorithm>
#include <string>

// Parses the input against g_NamedControls and checks whichever result comes back, the error text
// or the actions. A check that fails aborts in Require, which libFuzzer records together with the
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view strScript(reinterpret_cast<const char*>(pData), nSize);
    // One more than the newlines: an empty script counts as 1 line, and two texts with a newline
    // between them as 2.
    const int nLines = static_cast<int>(std::count(strScript.begin(), strScript.end(), '\n')) + 1;
    const CParsedScript parsed = ParseActionScript(strScript, g_NamedControls);
    if (parsed.strError) {
        const std::string strError = parsed.strError->toStdString();
        Require(strError.rfind("script line ", 0) == 0, "an error names its script line");
        // The prefix checked above is 12 characters long, so the number starts at index 12. Where
        // no digits follow, atoi gives 0, which the range check refuses.
        const int nLine = std::atoi(strError.c_str() + 12);
        Require(nLine >= 1 && nLine <= nLines, "the line named is one of the script's");
        Require(strError.find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    int nPrevious = 0;
    for (const CScriptAction& action : parsed.actions) {
        // Strictly greater: a line gives at most one action, while lines without an action may lie
        // between.
        Require(action.nLine > nPrevious && action.nLine <= nLines, "actions in the order of their lines");
        nPrevious = action.nLine;
        switch (action.nAction) {
        case EAction::Click:
        case EAction::Type:
        case EAction::Choose:
        case EAction::Expect: Require(action.nControlId >= 0, "an action on a control names its number"); break;
        case EAction::Select: Require(!action.path.isEmpty(), "select names an entry"); break;
        case EAction::Drag:
            Require(!action.path.isEmpty() && !action.targetPath.isEmpty(), "drag names both entries");
            break;
        case EAction::Key: Require(!action.keys.empty(), "key names a key"); break;
        default: break;
        }
    }
    return 0;
}
