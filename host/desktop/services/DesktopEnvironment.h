#pragma once
// The environment variables the desktop services read (XDG folders, HOME).

#include <string>

// The variable's value, or strDefault when it is unset or empty.
std::string EnvironmentOr(const char* pszName, const std::string& strDefault);
// $HOME, else ".".
std::string HomeFolder();
