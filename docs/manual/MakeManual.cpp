// Lays out the user manual from its text and pictures and prints it to PDF, through Qt's document
// layout and PDF writer; optionally also a picture of each page, manual-page-N.png, for reviewing it,
// and the same manual as web pages, which Help opens at the section of the window in front.
//
//   vantra_make_manual TEXT.md -o MANUAL.pdf [--pictures DIR]... [--page-pictures DIR] [--html DIR]
//
// Every picture the text names must be found in one of the folders: a manual without its pictures
// is not built. A heading that ends in "{#NAME}" is a section that Help opens: the web manual's
// index.html marks it NAME, and NAME.html beside it leads there. A desktop opener may drop the
// "#NAME" of a file's address (xdg-open does), but not a page of its own.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QColor>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int g_nResolution = 300;       // dots per inch of the PDF's layout
constexpr double g_dScreenDpi = 96.0;    // pictures are taken at this resolution
constexpr double g_dFooterInches = 0.4;  // room below the text for the page number

class CManualOptions {
public:
    QString m_strText;
    QString m_strPdf;
    QStringList m_PictureFolders;
    QString m_strPagePictures;  // a folder for a picture of every page
    QString m_strWebManual;     // a folder for the manual as web pages
};

std::optional<CManualOptions> ParseArguments(const QStringList& args)
{
    CManualOptions options;
    for (qsizetype n = 1; n < args.size(); ++n) {
        const QString& strArg = args[n];
        const bool bHasValue = n + 1 < args.size();
        if (strArg == "-o" && bHasValue)
            options.m_strPdf = args[++n];
        else if (strArg == "--pictures" && bHasValue)
            options.m_PictureFolders << args[++n];
        else if (strArg == "--page-pictures" && bHasValue)
            options.m_strPagePictures = args[++n];
        else if (strArg == "--html" && bHasValue)
            options.m_strWebManual = args[++n];
        else if (options.m_strText.isEmpty() && !strArg.startsWith('-'))
            options.m_strText = strArg;
        else
            return std::nullopt;
    }
    if (options.m_strText.isEmpty() || options.m_strPdf.isEmpty())
        return std::nullopt;
    return options;
}

[[noreturn]] void Fail(const QString& strMessage)
{
    std::fprintf(stderr, "vantra_make_manual: %s\n", qPrintable(strMessage));
    std::exit(1);
}

QString FindPicture(const QString& strName, const QStringList& folders)
{
    for (const QString& strFolder : folders) {
        const QFileInfo info(strFolder + '/' + strName);
        if (info.isFile())
            return info.filePath();
    }
    Fail("the picture " + strName + " is in none of the picture folders");
}

// Registers each picture and sizes it as it shows on a screen, narrowed to the text width. The
// layout measures picture sizes in screen pixels and scales them to the PDF's resolution itself.
void PlacePictures(QTextDocument& document, const QStringList& folders, double dTextWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString strPath = FindPicture(format.name(), folders);
            const QImage picture(strPath);
            if (picture.isNull())
                Fail(strPath + ": not a picture");
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), picture);
            const double dScale = std::min(1.0, dTextWidth * g_dScreenDpi / g_nResolution / picture.width());
            format.setWidth(picture.width() * dScale);
            format.setHeight(picture.height() * dScale);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void StyleTables(QTextDocument& document)
{
    for (QTextFrame* pFrame : document.rootFrame()->childFrames()) {
        auto* pTable = qobject_cast<QTextTable*>(pFrame);
        if (!pTable)
            continue;
        QTextTableFormat format = pTable->format();
        format.setBorder(g_nResolution / 200.0);
        format.setBorderBrush(QColor(0x99, 0x99, 0x99));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(g_nResolution / 40.0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(g_nResolution / 16.0);
        format.setBottomMargin(g_nResolution / 16.0);
        pTable->setFormat(format);
        // Paragraphs in cells keep no margins of their own, so that rows stay compact.
        for (int nRow = 0; nRow < pTable->rows(); ++nRow)
            for (int nColumn = 0; nColumn < pTable->columns(); ++nColumn) {
                QTextCursor cursor = pTable->cellAt(nRow, nColumn).firstCursorPosition();
                QTextBlockFormat block = cursor.blockFormat();
                block.setTopMargin(0);
                block.setBottomMargin(0);
                cursor.setBlockFormat(block);
            }
    }
}

// The sections that Help opens, by the text of their heading: the name it is marked with.
using CSectionNames = std::map<QString, QString>;

// The text without the headings' section marks, and the sections they mark.
std::pair<QString, CSectionNames> TakeSectionMarks(const QString& strText)
{
    static const QRegularExpression g_Mark(QStringLiteral(R"(^(#{1,6}[ \t]+)(.*?)[ \t]+\{#([a-z0-9-]+)\}[ \t]*$)"),
                                           QRegularExpression::MultilineOption);
    CSectionNames sections;
    QString strPlain;
    qsizetype nDone = 0;
    for (auto it = g_Mark.globalMatch(strText); it.hasNext();) {
        const QRegularExpressionMatch mark = it.next();
        if (!sections.emplace(mark.captured(2), mark.captured(3)).second)
            Fail("the heading \"" + mark.captured(2) + "\" is marked twice");
        strPlain += strText.mid(nDone, mark.capturedStart() - nDone) + mark.captured(1) + mark.captured(2);
        nDone = mark.capturedEnd();
    }
    return {strPlain + strText.mid(nDone), sections};
}

class CChapter {
public:
    QString m_strName;
    int m_nPage = 0;  // of the whole manual, counted from 1
};

// Room above each heading, more above a chapter than above a section.
void SpaceHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int nLevel = block.blockFormat().headingLevel();
        if (nLevel == 0 || block.blockNumber() == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(g_nResolution * (nLevel == 1 ? 0.2 : 0.08));
        QTextCursor(block).setBlockFormat(format);
    }
}

// Where the block's first line stands in the document: a line that does not fit on a page is moved
// to the next one within its block.
double FirstLineTop(QTextDocument& document, const QTextBlock& block)
{
    const QRectF rcBlock = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* pLines = block.layout();
    return pLines && pLines->lineCount() > 0 ? rcBlock.top() + pLines->lineAt(0).y() : rcBlock.top();
}

// A heading whose next block begins on a later page starts that page itself, so that no heading
// stands alone at the foot of a page. Each break moves what follows, so the check runs again.
void KeepHeadingsWithNext(QTextDocument& document, double dPageHeight)
{
    for (bool bMoved = true; bMoved;) {
        bMoved = false;
        for (QTextBlock block = document.begin(); block.isValid() && block.next().isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0 ||
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const int nHeadingPage = static_cast<int>(FirstLineTop(document, block) / dPageHeight);
            const int nNextPage = static_cast<int>(FirstLineTop(document, block.next()) / dPageHeight);
            if (nNextPage == nHeadingPage)
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            bMoved = true;
            break;
        }
    }
}

// The level-one headings of the text, with the page of the manual each begins on: the title page
// comes first.
std::vector<CChapter> Chapters(QTextDocument& document, double dPageHeight)
{
    std::vector<CChapter> chapters;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 1) {
            const QRectF rcBlock = document.documentLayout()->blockBoundingRect(block);
            chapters.push_back({block.text(), static_cast<int>(rcBlock.top() / dPageHeight) + 2});
        }
    return chapters;
}

QFont FontOf(double dPoints, bool bBold = false)
{
    QFont font("Liberation Sans");
    font.setPointSizeF(dPoints);
    font.setBold(bBold);
    return font;
}

// The title page: the product, what the manual is for, and where its chapters begin.
void DrawTitlePage(QPainter& painter, const QSizeF& page, const std::vector<CChapter>& chapters)
{
    const double dInch = g_nResolution;
    double dTop = dInch * 1.6;
    auto line = [&](const QString& strText, const QFont& font, double dGapAfter) {
        painter.setFont(font);
        const QRectF rcText =
            painter.boundingRect(QRectF(0, dTop, page.width(), page.height()), Qt::TextWordWrap, strText);
        painter.drawText(rcText, Qt::TextWordWrap, strText);
        dTop = rcText.bottom() + dGapAfter;
    };
    line("Vantra Menu", FontOf(34, true), dInch * 0.15);
    line("User manual", FontOf(18), dInch * 0.1);
    line("The multi-level, space-saving drop-down menu for your site", FontOf(12), dInch * 1.2);
    line("Contents", FontOf(14, true), dInch * 0.15);
    painter.setFont(FontOf(11));
    const double dLine = painter.fontMetrics().height() * 1.5;
    for (const CChapter& chapter : chapters) {
        const QRectF rcLine(0, dTop, page.width() * 0.7, dLine);
        painter.drawText(rcLine, Qt::AlignLeft | Qt::AlignVCenter, chapter.m_strName);
        painter.drawText(rcLine, Qt::AlignRight | Qt::AlignVCenter, QString::number(chapter.m_nPage));
        dTop += dLine;
    }
}

void DrawPageNumber(QPainter& painter, int nPage, const QSizeF& page, double dFooter)
{
    painter.setFont(FontOf(9));
    painter.drawText(QRectF(0, page.height(), page.width(), dFooter), Qt::AlignCenter, QString::number(nPage));
}

// Page nPage of the text (from 0) is page nPage + 2 of the manual.
void DrawTextPage(QPainter& painter, QTextDocument& document, int nPage, const QSizeF& page, double dFooter)
{
    painter.save();
    painter.translate(0, -nPage * page.height());
    document.drawContents(&painter, QRectF(0, nPage * page.height(), page.width(), page.height()));
    painter.restore();
    DrawPageNumber(painter, nPage + 2, page, dFooter);
}

// A picture of one page of the manual, drawn by drawPage as on the PDF.
template <typename TDraw>
void WritePagePicture(const QString& strPath, const QSizeF& page, double dFooter, const QMarginsF& margins,
                      TDraw drawPage)
{
    constexpr double dScale = 0.35;
    QImage picture(QSize(qRound((page.width() + margins.left() + margins.right()) * dScale),
                         qRound((page.height() + dFooter + margins.top() + margins.bottom()) * dScale)),
                   QImage::Format_RGB32);
    // Points measure as on the PDF, before the picture is scaled down.
    picture.setDotsPerMeterX(qRound(g_nResolution / 0.0254));
    picture.setDotsPerMeterY(qRound(g_nResolution / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(dScale, dScale);
    painter.translate(margins.left(), margins.top());
    drawPage(painter);
    painter.end();
    if (!picture.save(strPath))
        Fail(strPath + ": cannot write the picture");
}

void WriteFile(const QString& strPath, const QString& strText)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(strText.toUtf8()) < 0)
        Fail(strPath + ": cannot write: " + file.errorString());
}

// A section's own page: it leads at once to the section in the whole manual, and links there for a
// browser that does not follow.
QString SectionPage(const QString& strName, const QString& strHeading)
{
    const QString strTarget = "index.html#" + strName;
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantra Menu: " +
           strHeading.toHtmlEscaped() + "</title>\n<meta http-equiv=\"refresh\" content=\"0; url=" + strTarget +
           "\">\n</head>\n<body>\n<p><a href=\"" + strTarget + "\">" + strHeading.toHtmlEscaped() +
           "</a></p>\n</body>\n</html>\n";
}

// The manual as web pages in strFolder: index.html, whose marked headings carry their names as
// anchors, its pictures, and a page for each marked section.
void WriteWebManual(const QTextDocument& document, const CSectionNames& sections, const QStringList& pictureFolders,
                    const QString& strFolder)
{
    if (!QDir().mkpath(strFolder))
        Fail(strFolder + ": cannot make the folder");
    QDir folder(strFolder);
    // What an older manual had and this one no longer has would be found by a reader still.
    for (const QString& strOld : folder.entryList({"*.html", "*.png"}, QDir::Files))
        folder.remove(strOld);
    std::unique_ptr<QTextDocument> pWeb(document.clone());
    pWeb->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Vantra Menu: user manual"));
    CSectionNames unmarked = sections;
    for (QTextBlock block = pWeb->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString strName = format.toImageFormat().name();
            const QString strCopy = folder.filePath(strName);
            QFile::remove(strCopy);
            if (!QFile::copy(FindPicture(strName, pictureFolders), strCopy))
                Fail(strCopy + ": cannot write the picture");
        }
        const auto section = sections.find(block.text());
        if (block.blockFormat().headingLevel() == 0 || section == sections.end())
            continue;
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({section->second});
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(anchor);
        WriteFile(folder.filePath(section->second + ".html"), SectionPage(section->second, section->first));
        unmarked.erase(section->first);
    }
    if (!unmarked.empty())
        Fail("the section " + unmarked.begin()->second + " is marked on no heading");
    // Qt writes the PDF's spacing on every element; a page on a screen keeps its lines to a readable
    // length and some room above its headings.
    QString strHtml = pWeb->toHtml();
    strHtml.replace("</head>",
                    "<style>body { max-width: 46em; margin: 1em auto; padding: 0 1em; }\n"
                    "h1 { margin-top: 1.4em !important; } h2 { margin-top: 1.2em !important; }</style></head>");
    WriteFile(folder.filePath("index.html"), strHtml);
}

}  // namespace
// Qt's notes about the build machine (a missing runtime folder) are no fault of the manual.
void KeepQtNotesQuiet(QtMsgType nType, const QMessageLogContext&, const QString& strMessage)
{
    if (nType == QtCriticalMsg || nType == QtFatalMsg)
        std::fprintf(stderr, "vantra_make_manual: %s\n", qPrintable(strMessage));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(&KeepQtNotesQuiet);
    QGuiApplication application(argc, argv);
    const std::optional<CManualOptions> options = ParseArguments(application.arguments());
    if (!options) {
        std::fprintf(stderr,
                     "usage: vantra_make_manual TEXT.md -o MANUAL.pdf [--pictures DIR]... [--page-pictures DIR] "
                     "[--html DIR]\n");
        return 2;
    }
    QFile text(options->m_strText);
    if (!text.open(QIODevice::ReadOnly))
        Fail(options->m_strText + ": cannot read: " + text.errorString());

    QPdfWriter writer(options->m_strPdf);
    writer.setTitle("Vantra Menu: user manual");
    writer.setCreator("Vantra Menu");
    writer.setResolution(g_nResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(22, 20, 22, 16), QPageLayout::Millimeter);
    const double dFooter = g_dFooterInches * g_nResolution;
    const QSizeF page(writer.width(), writer.height() - dFooter);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(QFont("Liberation Sans", 10));
    document.setDocumentMargin(0);
    document.setPageSize(page);
    const auto [strText, sections] = TakeSectionMarks(QString::fromUtf8(text.readAll()));
    document.setMarkdown(strText);
    PlacePictures(document, options->m_PictureFolders, page.width());
    StyleTables(document);
    // The page breaks and heading spaces that follow are the PDF's own.
    if (!options->m_strWebManual.isEmpty())
        WriteWebManual(document, sections, options->m_PictureFolders, options->m_strWebManual);
    SpaceHeadings(document);
    KeepHeadingsWithNext(document, page.height());

    const std::vector<CChapter> chapters = Chapters(document, page.height());

    QPainter painter;
    if (!painter.begin(&writer))
        Fail(options->m_strPdf + ": cannot write the manual");
    DrawTitlePage(painter, page, chapters);
    for (int nPage = 0; nPage < document.pageCount(); ++nPage) {
        writer.newPage();
        DrawTextPage(painter, document, nPage, page, dFooter);
    }
    painter.end();
    if (options->m_strPagePictures.isEmpty())
        return 0;
    const QMarginsF margins = writer.pageLayout().marginsPixels(g_nResolution);
    // Pictures of pages that a shorter manual no longer has would mislead a reviewer.
    QDir folder(options->m_strPagePictures);
    for (const QString& strOld : folder.entryList({"manual-page-*.png"}, QDir::Files))
        folder.remove(strOld);
    const QString strPrefix = options->m_strPagePictures + "/manual-page-";
    WritePagePicture(strPrefix + "1.png", page, dFooter, margins,
                     [&](QPainter& pagePainter) { DrawTitlePage(pagePainter, page, chapters); });
    for (int nPage = 0; nPage < document.pageCount(); ++nPage)
        WritePagePicture(strPrefix + QString::number(nPage + 2) + ".png", page, dFooter, margins,
                         [&](QPainter& pagePainter) { DrawTextPage(pagePainter, document, nPage, page, dFooter); });
    return 0;
}
