#pragma once
// The pieces of the menu for each page of a site, as the module emits them: the style rules and
// script tags for the head, the markup for the place and the start call for the end of the body.
// Every link is made right for the page through the module's link slots, and "$ID$" is replaced.

#include "boundary/HostInterface.h"
#include "host/PublishedPage.h"
#include "host/siteinto/PageEncoding.h"
#include "host/siteinto/PageSplice.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class CSiteMenu {
public:
    // inputs link the support files relative to the support folder, which strSupportLink names from
    // the root as a link ending in "/". copyLinks holds, for each item number, the link from the
    // support folder to the copy of the local file it links to, or nothing.
    CSiteMenu(CExtensionInterface& object, CPageInputs inputs, std::u16string strSupportLink,
              std::vector<std::optional<std::u16string>> copyLinks);

    // The pieces for a page nDepth folders below the root, in its encoding and line ends.
    const CPieceTexts& PiecesFor(size_t nDepth, EPageEncoding eEncoding, std::string_view strLineEnd);

private:
    // A piece's text in parts, each with the context that decides how it is escaped.
    using CParts = std::vector<std::pair<ETextContext, std::u16string>>;
    class CPieceParts {
    public:
        CParts m_Head;
        CParts m_Menu;
        CParts m_Start;
    };

    const CPieceParts& PartsFor(size_t nDepth);
    CPieceParts MakeParts(size_t nDepth);
    std::u16string ModuleText(std::u16string strText) const;

    CExtensionInterface& m_Object;
    CPageInputs m_Inputs;
    std::u16string m_strSupportLink;
    std::vector<std::u16string> m_OriginalLinks;
    std::vector<std::optional<std::u16string>> m_CopyLinks;
    std::map<size_t, CPieceParts> m_Parts;
    std::map<std::tuple<size_t, EPageEncoding, std::string>, CPieceTexts> m_Texts;
};
