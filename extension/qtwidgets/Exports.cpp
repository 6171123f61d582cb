// The module's five C entry points.
#include "extension/CorvaneExtension.h"
#include "extension/qtwidgets/ToolbarBitmap.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace {

constexpr std::u16string_view kDescription = u"A multi-level, space-saving drop-down menu.";
constexpr std::u16string_view kToolbarText = u"Vantra Menu";

// Copies like lstrcpynW: at most nSize - 1 characters and a terminating zero. Returns the text's
// length, or nSize when the buffer is smaller, so a caller can tell that the copy was cut.
int32_t CopyText(std::u16string_view strText, char16_t* pBuffer, uint32_t nSize)
{
    if (pBuffer && nSize > 0) {
        const size_t nCopy = std::min<size_t>(strText.size(), nSize - 1);
        strText.copy(pBuffer, nCopy);
        pBuffer[nCopy] = u'\0';
    }
    if (!pBuffer)
        return 0;
    return static_cast<int32_t>(nSize < strText.size() ? nSize : strText.size());
}

}  // namespace

VANTRA_EXPORT CExtensionInterface* CreateExtensionObject()
{
    try {
        return new CCorvaneExtension();
    } catch (const std::bad_alloc&) {
        return nullptr;  // no exception may cross the C boundary
    }
}

VANTRA_EXPORT void DeleteExtensionObject(CExtensionInterface* pObject)
{
    delete pObject;
}

VANTRA_EXPORT int32_t GetDescription(char16_t* pBuffer, uint32_t nSize)
{
    return CopyText(kDescription, pBuffer, nSize);
}

VANTRA_EXPORT HBITMAP GetToolbarBitmap()
{
    return LoadToolbarBitmap(31245);
}

VANTRA_EXPORT int32_t GetToolbarText(char16_t* pBuffer, uint32_t nSize)
{
    return CopyText(kToolbarText, pBuffer, nSize);
}
