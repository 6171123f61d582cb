// vantra preview, and the module's preview slots as the host reaches them.
#include "host/ExtensionModule.h"
#include "host/ProjectFile.h"
#include "platform/qt/QtDrawingContext.h"
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the preview command on a freshly made project and examines the PNG it writes, its exit
// status and its messages. Expected positions are computed from a font height measured at run
// time, so they follow the Arial that the machine provides. Variants of the project differ from
// the new one only in the object's rectangle. A separate test asks the module directly for its
// minimum size and expects the same row height.
class PreviewCommand : public CNewProjectTest {
protected:
    std::string Png(const char* pszName) const { return m_scratch.Path(pszName).string(); }

    // The new project with its object placed at rc.
    std::string ProjectAt(const char* pszName, const CRect& rc) const
    {
        CProject project = ReadProjectFile(m_strProject);
        project.m_rcObject = rc;
        const std::string strPath = m_scratch.Path(pszName).string();
        WriteBytes(strPath, EncodeProjectFile(project));
        return strPath;
    }
};

int DotsPerInch(const QImage& image)
{
    // The image holds whole dots per metre, so the way back is inexact: 192 dpi is stored as 7559,
    // which gives 191.9986, and plain truncation would make it 191.
    return static_cast<int>(std::lround(image.dotsPerMeterY() * 0.0254));
}

// Arial's cell height at the preview's 13 pixels, as the Qt backend measures it.
int32_t ArialCellHeight()
{
    // The one-pixel image is only there to measure with; nothing is drawn on it.
    CQtDrawingContext dc(QImage(1, 1, QImage::Format_RGB32), QPoint(0, 0), 96);
    CFontDescription font;
    font.m_strFaceName = u"Arial";
    // A negative height asks for the size of the characters themselves, not of the cell, so the
    // measured cell can be taller than 13.
    font.m_nHeight = -13;
    dc.SelectObject(dc.CreateFontIndirect(font));
    return dc.GetTextExtent(u"XYxy").cy;
}

}  // namespace

TEST_F(PreviewCommand, DrawsTheSampleMenuOnTheHostsWhiteCanvas)
{
    const CVantraResult result = RunVantra({"preview", m_strProject, "-o", Png("menu.png")});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strErr, "");
    const QImage image(QString::fromStdString(Png("menu.png")));
    ASSERT_EQ(image.size(), QSize(250, 400));
    EXPECT_EQ(DotsPerInch(image), 96);
    // A row is the text cell plus 30 pixels of padding, the 15 above and 15 below that the minimum
    // size test adds. With a cell of 15, nH is 45.
    const int32_t nH = ArialCellHeight() + 30;
    EXPECT_EQ(image.pixel(2, 2), qRgb(0x42, 0x42, 0x42));
    EXPECT_EQ(image.pixel(2, 4 * nH - 1), qRgb(0x42, 0x42, 0x42));
    EXPECT_EQ(image.pixel(2, 4 * nH), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(249, 399), qRgb(255, 255, 255));
    // Blog's arrow: the tip of its first column.
    EXPECT_EQ(image.pixel(225, nH + (nH - 8) / 2 + 1), qRgb(255, 255, 255));

    // A raw block draws the same; --size and --dpi change the canvas.
    const std::string strBlock = m_scratch.Path("menu.bin").string();
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", strBlock}).nStatus, 0);
    ASSERT_EQ(RunVantra({"preview", "--block", strBlock, "-o", Png("block.png")}).nStatus, 0);
    EXPECT_TRUE(QImage(QString::fromStdString(Png("block.png"))) == image);
    ASSERT_EQ(RunVantra({"preview", m_strProject, "-o", Png("wide.png"), "--size", "300x100", "--dpi", "192"}).nStatus,
              0);
    const QImage wide(QString::fromStdString(Png("wide.png")));
    EXPECT_EQ(wide.size(), QSize(300, 100));
    EXPECT_EQ(DotsPerInch(wide), 192);
    // The panel reaches the last column of the wider canvas, so its width follows --size and does
    // not stay at 250.
    EXPECT_EQ(wide.pixel(299, 2), qRgb(0x42, 0x42, 0x42));

    // Wherever the object lies on the host's page, its picture is the same.
    const std::string strMoved = ProjectAt("moved.vproj", {100, 50, 350, 450});
    // The moved rectangle is still 250 by 400, so only its origin differs from the default canvas.
    ASSERT_EQ(RunVantra({"preview", strMoved, "-o", Png("moved.png")}).nStatus, 0);
    EXPECT_TRUE(QImage(QString::fromStdString(Png("moved.png"))) == image);
}

TEST_F(PreviewCommand, RefusesWrongUsageAndBadInputWithoutWriting)
{
    // Status 2 stands for wrong usage, such as a missing -o or a size out of range; status 1 for
    // well-formed commands whose input or output fails.
    struct CCase {
        std::vector<std::string> args;
        int nStatus;
    };
    const std::string strOut = Png("out.png");
    const std::string strDamaged = m_scratch.Path("damaged.vproj").string();
    WriteBytes(strDamaged, {'V', 'A', 'N', 'T', 'R', 'A', 'P', 'J', 1});
    // The last three projects can be read, but their rectangles cannot be drawn: the first has no
    // width (10 to 10), the second is 100000 wide, and the third has its bottom above its top.
    const CCase cases[] = {
        {{"preview", m_strProject}, 2},
        {{"preview", m_strProject, "-o", strOut, "--size", "0x10"}, 2},
        {{"preview", m_strProject, "-o", strOut, "--size", "250"}, 2},
        {{"preview", m_strProject, "-o", strOut, "--size", "10x-5"}, 2},
        {{"preview", m_strProject, "-o", strOut, "--size", "9000x10"}, 2},
        {{"preview", m_strProject, "-o", strOut, "--dpi", "0"}, 2},
        {{"preview", m_strProject, "--block", m_strProject, "-o", strOut}, 2},
        {{"preview", strDamaged, "-o", strOut}, 1},
        {{"preview", m_scratch.Path("missing.vproj").string(), "-o", strOut}, 1},
        {{"preview", m_strProject, "-o", m_scratch.Path("no/such/folder.png").string()}, 1},
        {{"preview", ProjectAt("empty.vproj", {10, 10, 10, 50}), "-o", strOut}, 1},
        {{"preview", ProjectAt("huge.vproj", {0, 0, 100000, 50}), "-o", strOut}, 1},
        {{"preview", ProjectAt("inverted.vproj", {0, 0, 50, -50}), "-o", strOut}, 1},
    };
    for (const CCase& test : cases) {
        const CVantraResult result = RunVantra(test.args);
        EXPECT_EQ(result.nStatus, test.nStatus) << test.args.back() << ": " << result.strErr;
        // The cases share one output path and nothing removes it between runs, so a file written
        // by one case would make the later ones fail too.
        EXPECT_FALSE(std::filesystem::exists(strOut)) << test.args.back();
    }
}

TEST(ModulePreview, MinimumSizeIsMeasuredOnTheScreen)
{
    // The module is declared before the object, so the object is destroyed first, while the code
    // it needs is still loaded.
    const CExtensionModule module(VANTRA_MODULE_PATH);
    const CExtensionModule::CObjectPtr pObject = module.CreateObject();
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    pObject->GetMinimumSize(nWidth, nHeight);
    EXPECT_EQ(nWidth, 10);
    EXPECT_EQ(nHeight, ArialCellHeight() + 15 + 15);
}

TEST_F(PreviewCommand, DrawsOffscreenWhateverPlatformTheEnvironmentNames)
{
    // The run in the unchanged environment is the reference that the runs below must match pixel
    // for pixel.
    const CVantraResult plain = RunVantra({"preview", m_strProject, "-o", Png("plain.png")});
    ASSERT_EQ(plain.nStatus, 0) << plain.strErr;
    // Both names are windowing platforms that need a display, and the display variables are given
    // no value. Success with an identical picture therefore shows that the command does not follow
    // QT_QPA_PLATFORM.
    for (const char* pszPlatform : {"xcb", "wayland"}) {
        CRunSettings settings;
        settings.m_Environment = {{"QT_QPA_PLATFORM", pszPlatform},
                                  {"DISPLAY", std::nullopt},
                                  {"WAYLAND_DISPLAY", std::nullopt}};
        const std::string strOut = Png((std::string(pszPlatform) + ".png").c_str());
        const CVantraResult result = RunVantra({"preview", m_strProject, "-o", strOut}, {}, settings);
        EXPECT_EQ(result.nStatus, 0) << pszPlatform << ": " << result.strErr;
        EXPECT_TRUE(QImage(QString::fromStdString(strOut)) == QImage(QString::fromStdString(Png("plain.png"))))
            << pszPlatform;
    }
}
