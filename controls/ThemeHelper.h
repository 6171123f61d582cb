#pragma once
// Draws parts of the desktop's visual style when the application is themed. The visual-style library
// is looked up at run time; without it, or without one of its entry points, the helper answers "not
// themed" and callers draw the classic way. This platform has no such library, so the pickers draw
// their classic arrow through the Qt style.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QPainter;

using HTheme = uintptr_t;  // 0 for none

// The library's entry points, any of which may be missing.
struct CVisualStyleEntryPoints {
    bool (*pfnIsAppThemed)() = nullptr;
    HTheme (*pfnOpenThemeData)(QWidget* pWindow, const char16_t* pszClassList) = nullptr;
    void (*pfnDrawThemeBackground)(HTheme hTheme, QPainter& painter, int32_t nPart, int32_t nState, const QRect& rc,
                                   const QRect& rcClip) = nullptr;
    void (*pfnCloseThemeData)(HTheme hTheme) = nullptr;
};

// Finds, loads and frees the visual-style library of the platform.
class CVisualStyleLoader {
public:
    virtual ~CVisualStyleLoader() = default;
    // The library when the process has it loaded already, else null.
    virtual void* FindLoaded() = 0;
    virtual void* Load() = 0;
    virtual void Free(void* pLibrary) = 0;
    virtual void* EntryPoint(void* pLibrary, const char* pszName) = 0;
};

// The platform's dynamic loader, asked for "UxTheme.dll".
std::unique_ptr<CVisualStyleLoader> CreateSystemVisualStyleLoader();

class CThemeHelper {
public:
    CThemeHelper();
    explicit CThemeHelper(std::unique_ptr<CVisualStyleLoader> pLoader);
    ~CThemeHelper();
    CThemeHelper(const CThemeHelper&) = delete;
    CThemeHelper& operator=(const CThemeHelper&) = delete;

    bool IsAppThemed() const;
    // The theme of strClassList for pWindow: the open one when window and class list (letter case
    // ignored) are the same and the window still exists, else a newly opened one; 0 when none opens.
    HTheme Open(QWidget* pWindow, std::u16string_view strClassList);
    // Draws with the open theme; nothing without one or without the entry point.
    void DrawThemeBackground(QPainter& painter, int32_t nPart, int32_t nState, const QRect& rc, const QRect& rcClip);
    void Close();

private:
    void LoadEntryPoints();

    std::unique_ptr<CVisualStyleLoader> m_pLoader;
    void* m_pLibrary = nullptr;
    bool m_bLoadedLibrary = false;  // the helper loaded the library and frees it
    CVisualStyleEntryPoints m_entryPoints;
    HTheme m_hTheme = 0;
    QPointer<QWidget> m_pThemeWindow;
    std::u16string m_strClassList;
};
