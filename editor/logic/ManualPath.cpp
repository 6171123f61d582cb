#include "ManualPath.h"

namespace {

void ReplaceAll(std::u16string& strText, std::u16string_view strFrom, std::u16string_view strTo)
{
    for (size_t nAt = strText.find(strFrom); nAt != std::u16string::npos; nAt = strText.find(strFrom, nAt + strTo.size()))
        strText.replace(nAt, strFrom.size(), strTo);
}

}  // namespace

std::u16string ManualPathOfModule(std::u16string_view strModulePath)
{
    std::u16string strPath(strModulePath);
    ReplaceAll(strPath, u".cvx64", u".pdf");
    ReplaceAll(strPath, u".cvx", u".pdf");
    ReplaceAll(strPath, u".ucvx", u".pdf");
    return strPath;
}
