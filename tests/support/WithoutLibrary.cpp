// A test that runs where a library cannot be opened: a folder with a file of that library's name
// that is no library comes first on the library search path. CTest's environment sets the path;
// run by hand, the program starts itself again with it set, before any test runs.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool StandInFirst()
{
    const char* pszPath = std::getenv("LD_LIBRARY_PATH");
    return pszPath && std::string(pszPath).rfind(WP_STAND_IN_DIR, 0) == 0;
}

const bool s_bStandInFirst = [] {
    if (StandInFirst())
        return true;
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string strArgs{std::istreambuf_iterator<char>(cmdline), std::istreambuf_iterator<char>()};
    std::vector<std::string> vecArgs;
    for (size_t nStart = 0; nStart < strArgs.size();) {
        const size_t nEnd = strArgs.find('\0', nStart);
        vecArgs.push_back(strArgs.substr(nStart, nEnd - nStart));
        nStart = nEnd == std::string::npos ? strArgs.size() : nEnd + 1;
    }
    std::vector<char*> vecArgv;
    for (std::string& strArg : vecArgs)
        vecArgv.push_back(strArg.data());
    vecArgv.push_back(nullptr);
    setenv("LD_LIBRARY_PATH", WP_STAND_IN_DIR, 1);
    ::execv("/proc/self/exe", vecArgv.data());
    return false;  // could not start again: the test says what it found
}();

}  // namespace
