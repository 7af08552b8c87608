#include "services/ShareLink.h"

#include "base/AppConfig.h"

namespace {
// "http://host:port/parse" gives "http://host:port"; "" when the address has no scheme.
std::string Origin(const std::string& strUrl)
{
    const size_t nScheme = strUrl.find("://");
    if (nScheme == std::string::npos)
        return "";
    return strUrl.substr(0, strUrl.find('/', nScheme + 3));
}
}  // namespace

std::string ShareLinkAt(std::time_t tNow)
{
    const std::string strLink = CAppConfig::Get(CAppConfig::KEY_SHARE_LINK);
    if (!strLink.empty())
        return strLink;
    const std::string strServer = Origin(CAppConfig::Get(CAppConfig::KEY_SCORE_SERVER_URL));
    if (strServer.empty())
        return "";
    std::tm sDay{};
    gmtime_r(&tNow, &sDay);
    char szDay[16];
    std::strftime(szDay, sizeof szDay, "%Y-%m-%d", &sDay);
    return strServer + "/daily/" + szDay;
}

std::string WithShareLink(const std::string& strText, std::time_t tNow)
{
    const std::string strLink = ShareLinkAt(tNow);
    return strLink.empty() ? strText : strText + " " + strLink;
}
