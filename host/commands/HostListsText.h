#pragma once
// The host's own lists of a project as vantra shows them: site pages, publish folders, layouts.

#include "host/ProjectFile.h"

#include <string>

std::string DescribeSitePages(const CSitePages& pages);
std::string DescribePublishFolders(const std::vector<std::u16string>& folders);
// The layouts by the numbers that --breakpoint takes: 0 the desktop, then one per breakpoint width.
std::string DescribeLayouts(const std::vector<int32_t>& widths);
// All three.
std::string DescribeHostLists(const CProject& project);
