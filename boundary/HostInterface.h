/*
 * Binary contract between a host program and an extension module that it loads at run time. The
 * host looks up the C entry points by name, obtains an object from CreateExtensionObject, works
 * with it through the virtual table of CExtensionInterface and hands it back through
 * DeleteExtensionObject. The description, toolbar picture and toolbar text come from free
 * functions that take no object. Neither the linker nor the loader compares the declarations of
 * the two sides, so host and module must be built from the same ones.
 */
#pragma once
// What the host sees of the module: the extension object's slots in slot order (declaration order is
// slot order) and the five exports with C linkage. The host and the module share nothing else but
// the platform types named here.

#include "boundary/Archive.h"
#include "boundary/BoundaryExport.h"
#include "boundary/Rect.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A forward declaration is enough because Draw takes only a pointer; code that draws through it
// needs boundary/DrawingContext.h.
class CDrawingContext;

// The toolbar picture: one block holding this header and then the pixels, rows top to bottom,
// nStride bytes a row, 3 bytes a pixel in blue, green, red order. The caller owns it and frees it
// with DeleteToolbarBitmap; the module keeps nothing of it.
struct CToolbarBitmap {
    int32_t nWidth;
    int32_t nHeight;
    int32_t nBitsPerPixel;
    // Step from row to row by this and not by nWidth * 3, which would miss any padding. With a
    // width of 5 and a stride of 16, pixel x = 2 of row 1 starts at byte 1 * 16 + 2 * 3 = 22.
    int32_t nStride;
    // Points into the block that starts with this header, so it must not be freed by itself, and a
    // copy of the struct still refers to the original block.
    uint8_t* pBits;
};
using HBITMAP = CToolbarBitmap*;

// One free releases header and pixels together, which requires the block to come from malloc or a
// relative, not from new. Being inline, this runs the free of the calling binary, so both sides
// must share one C runtime heap. A null handle does nothing.
inline void DeleteToolbarBitmap(HBITMAP hBitmap)
{
    std::free(hBitmap);
}

using CStringArray = std::vector<std::u16string>;

// Slots 1 to 38 are pure, so a concrete extension must implement them all. Inserting, removing or
// reordering a virtual method shifts the later slots, and a host built earlier would then call the
// wrong method. Strings and string arrays cross as standard library objects, so both sides also
// need the same library layout and allocator.
class CExtensionInterface {
public:
    // The numbers count declarations, not table entries: under the Itanium C++ ABI used by GCC and
    // Clang, a virtual destructor fills two entries, which puts GetVersion in the third.
    virtual ~CExtensionInterface() = default;                                                    // 0
    virtual int32_t GetVersion() = 0;                                                            // 1
    virtual void Draw(CDrawingContext* pDC, const CRect* pRect) = 0;                             // 2
    virtual void Properties(HWindow hParent) = 0;                                                // 3
    virtual std::u16string GetHtml(const char16_t* pszUnused) = 0;                               // 4
    virtual std::u16string GetHeaderHtml() = 0;                                                  // 5
    virtual int32_t CopyFiles(const char16_t* pszPublishFolder, const char16_t* pszUnused) = 0;  // 6
    virtual void Move(const CRect* pRect) = 0;                                                   // 7
    virtual void Serialize(CArchive& ar) = 0;                                                    // 8
    virtual int32_t UseDIV() = 0;                                                                // 9
    // Results come back through the two references, width first.
    virtual void GetMinimumSize(int32_t& nWidth, int32_t& nHeight) = 0;                          // 10
    virtual std::u16string GetBeginOfBodyHTML() = 0;                                             // 11
    virtual std::u16string GetBkColor() = 0;                                                     // 12
    virtual std::u16string GetBkImage() = 0;                                                     // 13
    virtual void SetAssetFileName(int32_t nIndex, const char16_t* pszName) = 0;                  // 14
    virtual void SetSiteStructure(const char16_t* pszStructure) = 0;                             // 15
    virtual void SetID(int32_t nID) = 0;                                                         // 16
    virtual int32_t GetAssetCount() = 0;                                                         // 17
    virtual int32_t GetURLCount() = 0;                                                           // 18
    virtual std::u16string GetURL(int32_t nNumber) = 0;                                          // 19
    virtual void SetURL(int32_t nNumber, const char16_t* pszURL) = 0;                            // 20
    virtual std::u16string GetEndOfBodyHTML() = 0;                                               // 21
    virtual int32_t IncludePngFix() = 0;                                                         // 22
    virtual std::u16string GetAssetFileName(int32_t nIndex) = 0;                                 // 23
    virtual void SetRootFolder(const char16_t* pszFolder) = 0;                                   // 24
    virtual std::u16string GetDocumentReadyScript() = 0;                                         // 25
    virtual void IncludeResource(CStringArray& resources) = 0;                                   // 26
    virtual std::u16string GetTheme() = 0;                                                       // 27
    virtual void SetPublishFolders(CStringArray& folders) = 0;                                   // 28
    virtual void SetSharedFolder(const char16_t* pszFolder) = 0;                                 // 29
    virtual void SetStyleSheet(const char16_t* pszStyleSheet) = 0;                               // 30
    virtual void SetUniqueName(const char16_t* pszName) = 0;                                     // 31
    virtual std::u16string GetStartofPageHTML() = 0;                                             // 32
    virtual std::u16string GetUniqueName() = 0;                                                  // 33
    virtual std::u16string GetCSS() = 0;                                                         // 34
    virtual void IncludeFonts(CStringArray& fonts) = 0;                                          // 35
    virtual int32_t GetDisplayMode() = 0;                                                        // 36
    virtual void LoadBreakpointData(int32_t nBreakpoint, int32_t nUnused) = 0;                   // 37
    // The breakpoint is the third of four integers of one type, whereas LoadBreakpointData takes
    // it first; the compiler cannot notice a swapped argument.
    virtual std::u16string GetBreakPointCSS(int32_t nUnused1, int32_t nUnused2, int32_t nBreakpoint,
                                            int32_t nUnused3) = 0;  // 38
};

// C linkage leaves parameter types out of the exported name, so a lookup still succeeds after a
// signature changes. Change the matching PFN_ alias below along with it, or the host calls through
// the wrong type.
VANTRA_EXPORT CExtensionInterface* CreateExtensionObject();
VANTRA_EXPORT void DeleteExtensionObject(CExtensionInterface* pObject);
VANTRA_EXPORT int32_t GetDescription(char16_t* pBuffer, uint32_t nSize);
VANTRA_EXPORT HBITMAP GetToolbarBitmap();
VANTRA_EXPORT int32_t GetToolbarText(char16_t* pBuffer, uint32_t nSize);

// The exports as the host finds them with dlsym.
using PFN_CreateExtensionObject = CExtensionInterface* (*)();
using PFN_DeleteExtensionObject = void (*)(CExtensionInterface*);
using PFN_GetDescription = int32_t (*)(char16_t*, uint32_t);
using PFN_GetToolbarBitmap = HBITMAP (*)();
using PFN_GetToolbarText = int32_t (*)(char16_t*, uint32_t);
