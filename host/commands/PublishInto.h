#pragma once
// vantra publish --into: the menu placed into every page of an existing site.

#include "host/commands/CommandSupport.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

class CPublishIntoOptions {
public:
    std::string m_strSite;
    std::string m_strAt;
    std::vector<std::string> m_Pages;
    std::string m_strAssets = "vantra";
    bool m_bDryRun = false;
};

// Adds --into and the options that go with it; answers the --into option, which -o excludes.
CLI::Option* AddPublishIntoOptions(CLI::App& command, CPublishIntoOptions& options);

void RunPublishInto(const CSourceOptions& source, const std::vector<std::string>& folders,
                    const CPublishIntoOptions& options);
