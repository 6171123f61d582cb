/*
 * Puts together the text of the published page from the module's pieces and the host's inputs.
 * AssemblePage loads the desktop layout, then has WriteHead and WriteBody append to one
 * CPageWriter, which supplies the line ends and puts the object's name into the module's texts.
 * PageStyleRules builds the style rules in a writer of its own, so they can also be had without
 * the page.
 */
#include "host/PublishedPage.h"

#include "platform/WideString.h"

#include <algorithm>

namespace {

constexpr int32_t kDesktopLayout = 0;

// Collects the text piece by piece. It keeps only a view of the object name, so the string behind
// it must outlive the writer.
class CPageWriter {
public:
    explicit CPageWriter(std::u16string_view strObjectName) : m_strObjectName(strObjectName) {}

    void Line(std::u16string_view strLine)
    {
        m_strPage += strLine;
        m_strPage += u"\r\n";
    }
    // A block of lines that brings its own line ends; a missing last one is added.
    void Text(std::u16string_view strText)
    {
        m_strPage += strText;
        if (!strText.empty() && strText.back() != u'\n')
            m_strPage += u"\r\n";
    }
    // A text of the module, naming the object by its placeholder.
    void ModuleText(std::u16string strText)
    {
        // The text is taken by value, so the replacement changes this copy alone. Host lines go
        // through Line or Text, where a "$ID$" would stay as it is.
        ReplaceAll(strText, u"$ID$", m_strObjectName);
        Text(strText);
    }
    // Moves the text out, so this is the last call on a writer.
    std::u16string Take() { return std::move(m_strPage); }

private:
    std::u16string_view m_strObjectName;
    std::u16string m_strPage;
};

void WriteIconFontRules(CPageWriter& page, const CPageInputs& inputs)
{
    // Without a font link the class rules are left out as well, since they would name a font that
    // the page does not load.
    if (inputs.m_strIconFontLink.empty())
        return;
    page.Line(u"@font-face");
    page.Line(u"{");
    page.Line(u"   font-family: 'FontAwesome';");
    page.Line(u"   src: url('" + inputs.m_strIconFontLink + u"') format('truetype');");
    page.Line(u"   font-weight: normal;");
    page.Line(u"   font-style: normal;");
    page.Line(u"}");
    page.Text(inputs.m_strIconClassRules);
}

// Narrower breakpoints come later, so that where several apply the narrowest one wins.
void WriteBreakpointRules(CPageWriter& page, CExtensionInterface& object, const std::vector<int32_t>& widths)
{
    std::vector<std::pair<int32_t, int32_t>> order;  // width, breakpoint number
    // The number is stored beside the width because sorting loses the position: widths 480, 980,
    // 768 become (980, 2), (768, 3), (480, 1). On a 400 pixel screen all three rules apply, and
    // the one for 480, written last, overrides equally specific ones before it.
    for (size_t n = 0; n < widths.size(); ++n)
        order.emplace_back(widths[n], static_cast<int32_t>(n + 1));
    // The stable sort keeps breakpoints of equal width in number order, so the higher number comes
    // later in the page.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    for (const auto& [nWidth, nBreakpoint] : order) {
        page.Line(u"@media only screen and (max-width: " + FormatDecimal(nWidth) + u"px)");
        page.Line(u"{");
        page.ModuleText(object.GetBreakPointCSS(0, 0, nBreakpoint, 0));
        page.Line(u"}");
    }
}

void WriteHead(CPageWriter& page, CExtensionInterface& object, const CPageInputs& inputs)
{
    page.Line(u"<head>");
    page.Line(u"<meta charset=\"utf-8\">");
    page.Line(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">");
    page.Line(u"<title>Vantra Menu</title>");
    page.Line(u"<style type=\"text/css\">");
    // PageStyleRules has already put in the object's name, so plain Text is enough here.
    page.Text(PageStyleRules(object, inputs));
    page.Line(u"</style>");
    // Scripts run in the order in which they stand, so the support scripts come before the
    // module's own header markup, which may depend on them.
    for (const std::u16string& strLink : inputs.m_ScriptLinks)
        page.Line(u"<script type=\"text/javascript\" src=\"" + strLink + u"\"></script>");
    page.ModuleText(object.GetHeaderHtml());
    page.Line(u"</head>");
}

void WriteBody(CPageWriter& page, CExtensionInterface& object)
{
    page.Line(u"<body>");
    page.ModuleText(object.GetHtml(u""));
    page.Line(u"<script type=\"text/javascript\">");
    // The start script is wrapped in jQuery's ready call, so it runs once the markup above has
    // been parsed; one of the head's scripts must have defined $ by then.
    page.Line(u"$(document).ready(function()");
    page.Line(u"{");
    page.ModuleText(object.GetDocumentReadyScript());
    page.Line(u"});");
    page.Line(u"</script>");
    page.Line(u"</body>");
}

}  // namespace

std::u16string PageStyleRules(CExtensionInterface& object, const CPageInputs& inputs)
{
    CPageWriter rules(inputs.m_strObjectName);
    WriteIconFontRules(rules, inputs);
    rules.ModuleText(object.GetCSS());
    WriteBreakpointRules(rules, object, inputs.m_BreakpointWidths);
    return rules.Take();
}

std::u16string AssemblePage(CExtensionInterface& object, const CPageInputs& inputs)
{
    // Must come before WriteHead, whose style rules are read from the object in its current
    // layout.
    object.LoadBreakpointData(kDesktopLayout, 0);
    CPageWriter page(inputs.m_strObjectName);
    page.Line(u"<!DOCTYPE html>");
    // The browser lays out a right-to-left language's page from the right only when told so.
    const std::u16string_view strDirection = IsRightToLeftLanguage(inputs.m_strLanguage) ? u" dir=\"rtl\"" : u"";
    page.Line(u"<html lang=\"" + inputs.m_strLanguage + u"\"" + std::u16string(strDirection) + u">");
    WriteHead(page, object, inputs);
    WriteBody(page, object);
    page.Line(u"</html>");
    return page.Take();
}
