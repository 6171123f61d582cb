#pragma once

#include <stdexcept>
#include <string>

// Bad input the user can mend: vantra prints the message on one line and exits with status 1.
class CHostError : public std::runtime_error {
public:
    explicit CHostError(const std::string& strMessage) : std::runtime_error(strMessage) {}
};

// Wrong usage found below the command line (a project that cannot be saved back, say): vantra
// prints the message on one line and exits with status 2.
class CUsageError : public std::runtime_error {
public:
    explicit CUsageError(const std::string& strMessage) : std::runtime_error(strMessage) {}
};
