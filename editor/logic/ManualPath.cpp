#include "editor/logic/ManualPath.h"

#include "platform/WideString.h"

std::u16string ManualPathOf(std::u16string_view strModulePath)
{
    std::u16string strPath(strModulePath);
    for (std::u16string_view strExtension : {u".cvx64", u".cvx", u".ucvx"})
        ReplaceAll(strPath, strExtension, u".pdf");
    return strPath;
}
