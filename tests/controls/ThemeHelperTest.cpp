// The visual-style helper over a stand-in library whose entry points write down how they are called,
// and the colour button's arrow drawn through it.
#include "controls/ColorPicker.h"
#include "controls/ThemeHelper.h"
#include "tests/support/Pictures.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct CLibraryCalls {
    bool m_bThemed = true;
    bool m_bOpenFails = false;
    // Raised before use, so the first theme opened after a reset is 101, the next 102. A failed
    // open uses up no number.
    HTheme m_hNext = 100;
    std::vector<std::string> m_log;
} g_calls;

bool FakeIsAppThemed()
{
    return g_calls.m_bThemed;
}

// The class list is logged as it was passed in, even if opening fails; 0 means no theme.
HTheme FakeOpenThemeData(QWidget*, const char16_t* pszClassList)
{
    g_calls.m_log.push_back("open " + QString::fromUtf16(pszClassList).toStdString());
    return g_calls.m_bOpenFails ? 0 : ++g_calls.m_hNext;
}

// Only the width of the rectangle is logged, and the second rectangle is ignored.
void FakeDrawThemeBackground(HTheme hTheme, QPainter&, int32_t nPart, int32_t nState, const QRect& rc, const QRect&)
{
    g_calls.m_log.push_back("draw " + std::to_string(hTheme) + " part " + std::to_string(nPart) + " state " +
                            std::to_string(nState) + " width " + std::to_string(rc.width()));
}

void FakeCloseThemeData(HTheme hTheme)
{
    g_calls.m_log.push_back("close " + std::to_string(hTheme));
}

// A library with the entry points named in m_entryPoints; bLoaded: the process has it already.
class CFakeLoader : public CVisualStyleLoader {
public:
    CFakeLoader(bool bPresent, bool bLoaded, std::vector<std::string> missing = {})
        : m_bPresent(bPresent), m_bLoaded(bLoaded), m_missing(std::move(missing))
    {
    }
    // The object's own address serves as a library handle that is not null. Null here makes the
    // helper go on to Load.
    void* FindLoaded() override { return m_bPresent && m_bLoaded ? this : nullptr; }
    void* Load() override
    {
        // Logged before the result is known, so a failed attempt shows up too.
        g_calls.m_log.push_back("load");
        return m_bPresent ? this : nullptr;
    }
    void Free(void*) override { g_calls.m_log.push_back("free"); }
    void* EntryPoint(void*, const char* pszName) override
    {
        for (const std::string& strMissing : m_missing)
            if (strMissing == pszName)
                return nullptr;
        static const std::map<std::string, void*> s_entryPoints = {
            {"IsAppThemed", reinterpret_cast<void*>(&FakeIsAppThemed)},
            {"OpenThemeData", reinterpret_cast<void*>(&FakeOpenThemeData)},
            {"DrawThemeBackground", reinterpret_cast<void*>(&FakeDrawThemeBackground)},
            {"CloseThemeData", reinterpret_cast<void*>(&FakeCloseThemeData)},
        };
        return s_entryPoints.at(pszName);
    }

private:
    bool m_bPresent;
    bool m_bLoaded;
    std::vector<std::string> m_missing;
};

// g_calls outlives a single test, so this has to run before the helper is created, or older calls
// would stay in the log.
void ResetCalls()
{
    g_calls = CLibraryCalls{};
}

using Log = std::vector<std::string>;

}  // namespace

TEST(CThemeHelper, WithoutTheLibraryOrItsEntryPointsNothingIsThemed)
{
    ResetCalls();
    {
        // The inner scope ends the helper's life before the log is read, so a wrong "free" would
        // show.
        CThemeHelper noLibrary(std::make_unique<CFakeLoader>(false, false));
        EXPECT_FALSE(noLibrary.IsAppThemed());
        QWidget window;
        EXPECT_EQ(noLibrary.Open(&window, u"COMBOBOX"), 0u);
    }
    EXPECT_EQ(g_calls.m_log, (Log{"load"}));  // nothing to free

    // Here the library is found, but without IsAppThemed the helper has to answer that nothing is
    // themed.
    CThemeHelper noEntryPoint(std::make_unique<CFakeLoader>(true, true, std::vector<std::string>{"IsAppThemed"}));
    EXPECT_FALSE(noEntryPoint.IsAppThemed());
    // This machine has no visual-style library at all.
    EXPECT_FALSE(CThemeHelper().IsAppThemed());
}

TEST(CThemeHelper, KeepsTheThemeForTheSameWindowAndClassList)
{
    ResetCalls();
    // Both windows outlive the helper, so its last theme still has a window when the helper goes
    // and is closed.
    QWidget window;
    QWidget other;
    {
        CThemeHelper theme(std::make_unique<CFakeLoader>(true, false));
        const HTheme hFirst = theme.Open(&window, u"COMBOBOX");
        EXPECT_NE(hFirst, 0u);
        EXPECT_EQ(theme.Open(&window, u"ComboBox"), hFirst);  // letter case does not count
        const HTheme hOther = theme.Open(&other, u"COMBOBOX");
        EXPECT_NE(hOther, hFirst);
        theme.Open(&other, u"BUTTON");
    }
    // The helper keeps one theme at a time: a different window or class list closes 101 or 102
    // before the next is opened. The second call adds no line, as it gets the kept theme. At the
    // end 103 is closed before the library is freed.
    EXPECT_EQ(g_calls.m_log, (Log{"load", "open COMBOBOX", "close 101", "open COMBOBOX", "close 102", "open BUTTON",
                                  "close 103", "free"}));
}

TEST(CThemeHelper, AThemeWhoseWindowIsGoneIsReopenedWithoutClosing)
{
    ResetCalls();
    CThemeHelper theme(std::make_unique<CFakeLoader>(true, true));
    auto pWindow = std::make_unique<QWidget>();
    theme.Open(pWindow.get(), u"COMBOBOX");
    pWindow.reset();
    QWidget window;
    // 102 shows that a new theme was opened, and the log has no "close 101" because its window is
    // gone. There is no "load" as the library was already there, and no final close as the helper
    // is still alive.
    EXPECT_EQ(theme.Open(&window, u"COMBOBOX"), 102u);
    EXPECT_EQ(g_calls.m_log, (Log{"open COMBOBOX", "open COMBOBOX"}));
}

TEST(CColorPicker, ThemedArrowIsTheComboBoxDropDownButton)
{
    ResetCalls();
    QWidget window;
    auto* pPicker = new CColorPicker(&window, std::make_unique<CFakeLoader>(true, true));
    pPicker->setGeometry(0, 0, 60, pPicker->height());
    // The width comes from the control itself, so the expected log holds whatever size the arrow
    // has.
    const std::string strWidth = std::to_string(pPicker->ArrowRect().width());
    // The picture is thrown away; it is taken to make the button paint. The second one, with the
    // button down, has to use state 3 and the same theme 101, so "open" appears once.
    PictureOf(*pPicker);
    pPicker->setDown(true);
    PictureOf(*pPicker);
    EXPECT_EQ(g_calls.m_log, (Log{"open COMBOBOX", "draw 101 part 1 state 1 width " + strWidth,
                                  "draw 101 part 1 state 3 width " + strWidth}));

    // A theme that does not open leaves the arrow blank: it looks like the swatch's surroundings.
    ResetCalls();
    // Set after the reset, which would turn it off again.
    g_calls.m_bOpenFails = true;
    auto* pBlank = new CColorPicker(&window, std::make_unique<CFakeLoader>(true, true));
    pBlank->setGeometry(0, 30, 60, pBlank->height());
    const QImage image = PictureOf(*pBlank);
    const QRect rcArrow = pBlank->ArrowRect();
    // One corner pixel stands for the whole arrow area: if the others all match it, nothing was
    // drawn there.
    const QColor clrBlank = image.pixelColor(rcArrow.topLeft());
    // QRect's bottom and right are the last pixels inside, hence <= in both loops.
    for (int y = rcArrow.top(); y <= rcArrow.bottom(); ++y)
        for (int x = rcArrow.left(); x <= rcArrow.right(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), clrBlank) << x << "," << y;
}
