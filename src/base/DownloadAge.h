#pragma once

#include <string>

// bNeedDownload becomes false when strPath exists and is at most nMaxAge seconds old (any
// existing file counts as fresh when nMaxAge < 0), and true otherwise.
void NeedToDownloadFile(const std::string& strPath, bool& bNeedDownload, int nMaxAge);
