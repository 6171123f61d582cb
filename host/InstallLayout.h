#pragma once
// Where vantra finds the module and the files it copies into published pages. In a build folder they
// lie beside vantra (the support files in "support"); in an installation, in the package's library
// folder (lib/vantra beside bin), whatever the current folder is.

#include <string>

// The module's file name, as the build names it.
std::string ModuleFileName();

// The module vantra loads unless one is chosen: VANTRA_MODULE, else the one of vantra's own place.
std::string DefaultModulePath();

// A module path as given on the command line or in VANTRA_MODULE. dlopen searches the library path
// for a bare file name; a given name always means a file, so a relative one is taken from here.
std::string ChosenModulePath(const std::string& strGiven);

// The folder of the support files (jQuery, the icon font and its rules), without a trailing "/".
std::string SupportFolder();
