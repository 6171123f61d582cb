// vantra preview: the object's design-time picture, drawn by the module over the host's white
// canvas, as a PNG file.
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "platform/qt/QtDrawingContext.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// A canvas larger than this on either side is refused rather than allocated.
constexpr int32_t g_nMaxCanvasSide = 8192;

class CPreviewOptions {
public:
    CSourceOptions m_source;
    std::string m_strOutput;
    std::string m_strSize;
    int32_t m_nDpi = 96;
};

// "WxH" with both sides from 1 to g_nMaxCanvasSide; wrong usage otherwise.
CSize ParseCanvasSize(const std::string& strGiven)
{
    const std::string strSize = TrimBlanks(strGiven);
    const size_t nCross = strSize.find('x');
    const auto ParseSide = [&](const std::string& strGivenSide) {
        const std::string strSide = TrimBlanks(strGivenSide);
        if (strSide.empty() || strSide.size() > 5 || strSide.find_first_not_of("0123456789") != std::string::npos)
            throw CLI::ValidationError("--size", "expected WxH, such as 250x400, not \"" + strSize + "\"");
        const int32_t nSide = std::stoi(strSide);
        if (nSide < 1 || nSide > g_nMaxCanvasSide)
            throw CLI::ValidationError("--size", "each side must be 1 to " + std::to_string(g_nMaxCanvasSide) +
                                                     " pixels, not " + strSide);
        return nSide;
    };
    if (nCross == std::string::npos)
        throw CLI::ValidationError("--size", "expected WxH, such as 250x400, not \"" + strSize + "\"");
    return {ParseSide(strSize.substr(0, nCross)), ParseSide(strSize.substr(nCross + 1))};
}

// The object's rectangle, resized by --size from its top-left corner.
CRect CanvasRect(const CProject& project, const std::optional<CSize>& size, const std::string& strSource)
{
    CRect rc = project.m_rcObject;
    if (size) {
        rc.right = ClampToInt32(int64_t{rc.left} + size->cx);
        rc.bottom = ClampToInt32(int64_t{rc.top} + size->cy);
    }
    const int64_t nWidth = int64_t{rc.right} - rc.left;
    const int64_t nHeight = int64_t{rc.bottom} - rc.top;
    if (nWidth < 1 || nHeight < 1 || nWidth > g_nMaxCanvasSide || nHeight > g_nMaxCanvasSide)
        throw CHostError(strSource + ": the object's rectangle is " + std::to_string(nWidth) + " by " +
                         std::to_string(nHeight) + " pixels; a preview needs 1 to " + std::to_string(g_nMaxCanvasSide) +
                         " on each side (use --size)");
    return rc;
}

// Qt's notes about its own set-up (a missing runtime folder and the like) are no concern of the
// user's; only its errors reach standard error.
void ReportQtErrorsOnly(QtMsgType eType, const QMessageLogContext&, const QString& strMessage)
{
    if (eType == QtCriticalMsg || eType == QtFatalMsg)
        std::fprintf(stderr, "vantra: %s\n", ShownText(strMessage.toStdString()).c_str());
}

std::vector<uint8_t> EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw CHostError("the picture could not be encoded as PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void RunPreview(const CPreviewOptions& options)
{
    const std::optional<CSize> size =
        options.m_strSize.empty() ? std::nullopt : std::optional(ParseCanvasSize(options.m_strSize));
    options.m_source.RefuseAsOutput(options.m_strOutput);
    CHostedMenu menu = OpenMenu(options.m_source);
    const std::string strSource = options.m_source.Path() == "-" ? "standard input" : options.m_source.Path();
    const CRect rcObject = CanvasRect(menu.Project(), size, strSource);

    // Fonts need a GUI application; nothing is shown, so no display is needed either, and a platform
    // the environment names (one that needs a display, say) would only stop the run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&ReportQtErrorsOnly);
    int nArgc = 1;
    char szName[] = "vantra";
    char* argv[] = {szName, nullptr};
    const QGuiApplication application(nArgc, argv);

    QImage canvas(rcObject.right - rcObject.left, rcObject.bottom - rcObject.top, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    CQtDrawingContext dc(std::move(canvas), QPoint(rcObject.left, rcObject.top), options.m_nDpi);
    menu.Object().Draw(&dc, &rcObject);
    QImage picture = dc.Finish();
    const int nDotsPerMeter = static_cast<int>(std::lround(options.m_nDpi / 0.0254));
    picture.setDotsPerMeterX(nDotsPerMeter);
    picture.setDotsPerMeterY(nDotsPerMeter);
    WriteOutputFile(options.m_strOutput, EncodePng(picture));
}

}  // namespace

void AddPreviewCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CPreviewOptions>();
    CLI::App* pCommand = app.add_subcommand("preview", "Draw the object's design-time picture into a PNG file");
    pOptions->m_source.AddTo(*pCommand);
    pCommand->add_option("-o,--output", pOptions->m_strOutput, "The PNG file to write (- for standard output)")
        ->required();
    pCommand->add_option("--size", pOptions->m_strSize, "WxH: the canvas size instead of the object's rectangle");
    AsNumber(pCommand->add_option("--dpi", pOptions->m_nDpi, "The canvas resolution in dots per inch (default 96)"))
        ->check(CLI::Range(1, 9600));
    pCommand->callback([pOptions] { RunPreview(*pOptions); });
}
