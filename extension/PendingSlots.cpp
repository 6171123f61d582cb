// Slots whose work arrives with the page output and the properties sheet. Until then each gives the
// host the empty answer the host already copes with.
#include "CorvaneExtension.h"

void CCorvaneExtension::Properties(HWindow) {}

std::u16string CCorvaneExtension::GetHtml(const char16_t*)
{
    return {};
}

std::u16string CCorvaneExtension::GetHeaderHtml()
{
    return {};
}

int32_t CCorvaneExtension::CopyFiles(const char16_t*, const char16_t*)
{
    return 0;  // nothing is published yet
}

std::u16string CCorvaneExtension::GetDocumentReadyScript()
{
    return {};
}

void CCorvaneExtension::IncludeResource(CStringArray&) {}

std::u16string CCorvaneExtension::GetCSS()
{
    return {};
}

void CCorvaneExtension::IncludeFonts(CStringArray&) {}

void CCorvaneExtension::LoadBreakpointData(int32_t, int32_t) {}

std::u16string CCorvaneExtension::GetBreakPointCSS(int32_t, int32_t, int32_t, int32_t)
{
    return {};
}
