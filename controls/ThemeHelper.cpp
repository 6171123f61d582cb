/*
 * Keeps at most one theme open and draws with it through functions looked up by name in a library
 * that may be absent. The constructor finds or loads the library and fills the table of entry
 * points. After that each use tests its own pointer, so a missing function means no drawing, no
 * theme or "not themed". Open reuses or replaces the theme, and the destructor closes it before
 * letting the library go.
 */
#include "controls/ThemeHelper.h"

#include "platform/WideString.h"

#include <dlfcn.h>

namespace {

constexpr const char* g_pszVisualStyleLibrary = "UxTheme.dll";

class CDynamicLoader : public CVisualStyleLoader {
public:
    void* FindLoaded() override { return dlopen(g_pszVisualStyleLibrary, RTLD_LAZY | RTLD_NOLOAD); }
    void* Load() override { return dlopen(g_pszVisualStyleLibrary, RTLD_LAZY); }
    void Free(void* pLibrary) override { dlclose(pLibrary); }
    void* EntryPoint(void* pLibrary, const char* pszName) override { return dlsym(pLibrary, pszName); }
};

template <typename TFunction>
void Resolve(CVisualStyleLoader& loader, void* pLibrary, const char* pszName, TFunction& pfn)
{
    // A name that is not found leaves pfn null. The cast is unchecked: the type of the field
    // passed in alone decides how the function is called.
    pfn = reinterpret_cast<TFunction>(loader.EntryPoint(pLibrary, pszName));
}

}  // namespace

std::unique_ptr<CVisualStyleLoader> CreateSystemVisualStyleLoader()
{
    return std::make_unique<CDynamicLoader>();
}

CThemeHelper::CThemeHelper() : CThemeHelper(CreateSystemVisualStyleLoader()) {}

CThemeHelper::CThemeHelper(std::unique_ptr<CVisualStyleLoader> pLoader) : m_pLoader(std::move(pLoader))
{
    m_pLibrary = m_pLoader->FindLoaded();
    if (!m_pLibrary) {
        m_pLibrary = m_pLoader->Load();
        // Stays false for a library the process already had, so the destructor frees only what
        // Load brought in.
        m_bLoadedLibrary = m_pLibrary != nullptr;
    }
    if (m_pLibrary)
        LoadEntryPoints();
}

CThemeHelper::~CThemeHelper()
{
    // Goes before Free, because the function that closes the theme lives in the library.
    Close();
    if (m_bLoadedLibrary)
        m_pLoader->Free(m_pLibrary);
}

void CThemeHelper::LoadEntryPoints()
{
    Resolve(*m_pLoader, m_pLibrary, "IsAppThemed", m_entryPoints.pfnIsAppThemed);
    Resolve(*m_pLoader, m_pLibrary, "OpenThemeData", m_entryPoints.pfnOpenThemeData);
    Resolve(*m_pLoader, m_pLibrary, "DrawThemeBackground", m_entryPoints.pfnDrawThemeBackground);
    Resolve(*m_pLoader, m_pLibrary, "CloseThemeData", m_entryPoints.pfnCloseThemeData);
}

bool CThemeHelper::IsAppThemed() const
{
    return m_entryPoints.pfnIsAppThemed && m_entryPoints.pfnIsAppThemed();
}

HTheme CThemeHelper::Open(QWidget* pWindow, std::u16string_view strClassList)
{
    // m_pThemeWindow turns null when its window is destroyed, so a new window at the same address
    // does not match the old theme.
    if (m_hTheme && m_pThemeWindow && m_pThemeWindow == pWindow && EqualsNoCase(m_strClassList, strClassList))
        return m_hTheme;
    Close();
    if (!m_entryPoints.pfnOpenThemeData)
        return 0;
    // A string_view need not end in a null character, which a plain character pointer relies on.
    const std::u16string strList(strClassList);
    m_hTheme = m_entryPoints.pfnOpenThemeData(pWindow, strList.c_str());
    if (m_hTheme) {
        m_pThemeWindow = pWindow;
        m_strClassList = strList;
    }
    return m_hTheme;
}

void CThemeHelper::DrawThemeBackground(QPainter& painter, int32_t nPart, int32_t nState, const QRect& rc,
                                       const QRect& rcClip)
{
    if (m_hTheme && m_entryPoints.pfnDrawThemeBackground)
        m_entryPoints.pfnDrawThemeBackground(m_hTheme, painter, nPart, nState, rc, rcClip);
}

void CThemeHelper::Close()
{
    // A theme whose window is gone went with it.
    if (m_hTheme && m_pThemeWindow && m_entryPoints.pfnCloseThemeData)
        m_entryPoints.pfnCloseThemeData(m_hTheme);
    m_hTheme = 0;
    m_pThemeWindow = nullptr;
    m_strClassList.clear();
}
