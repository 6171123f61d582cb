// Writes vantra's manual page and bash completion from the help of the built vantra, so that neither
// can say other than the program: vantra_make_help_docs VANTRA MANPAGE COMPLETION
#include "packaging/BashCompletion.h"
#include "packaging/ManPage.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>

namespace {

void WriteText(const char* pszPath, const std::string& strText)
{
    std::ofstream out(pszPath, std::ios::binary | std::ios::trunc);
    out << strText;
    out.close();
    if (!out)
        throw std::runtime_error(std::string("cannot write ") + pszPath);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vantra_make_help_docs VANTRA MANPAGE COMPLETION\n");
        return 2;
    }
    try {
        const CProgramHelp help = ReadProgramHelp(argv[1]);
        WriteText(argv[2], ManPage(help));
        WriteText(argv[3], BashCompletion(help));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantra_make_help_docs: %s\n", e.what());
        return 1;
    }
    return 0;
}
