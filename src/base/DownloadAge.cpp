#include "base/DownloadAge.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

void NeedToDownloadFile(const std::string& strPath, bool& bNeedDownload, int nMaxAge)
{
    bNeedDownload = true;
    struct stat sStat;
    if (stat(strPath.c_str(), &sStat) != 0)
        return;
    if (nMaxAge < 0)
    {
        bNeedDownload = false;
        return;
    }
    const long long nAge = std::llabs(static_cast<long long>(std::time(nullptr)) -
                                      static_cast<long long>(sStat.st_mtime));
    if (nAge <= nMaxAge)
        bNeedDownload = false;
}
