// wobbleparade-verify: reads one request from standard input, {"score": N, "replay": {...}},
// re-plays the replay with the game's own rules and prints one line of JSON:
// {"ok":true,"score":N} when it reaches exactly that score, {"ok":false,"error":"..."} otherwise.
// Exit status 0 accepted, 1 refused, 2 when the request cannot be read.
//
// wobbleparade-verify --serve: the same for one request per line, one answer line each, until
// standard input closes (exit 0); the score server keeps a few of these running.

#include "game/model/ReplayVerifier.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One byte past the cap is enough to know a request is too large; the rest is read and dropped.
void KeepUpToCap(std::string& strRequest, const char* pcData, size_t nSize)
{
    const size_t nKept = SReplayLimits::MAX_INPUT_BYTES + 1;
    if (strRequest.size() < nKept)
        strRequest.append(pcData, std::min(nSize, nKept - strRequest.size()));
}

int VerifyOne()
{
    std::string strRequest;
    char szBuffer[16384];
    size_t nRead = 0;
    while (strRequest.size() <= SReplayLimits::MAX_INPUT_BYTES &&
           (nRead = std::fread(szBuffer, 1, sizeof szBuffer, stdin)) > 0) {
        strRequest.append(szBuffer, nRead);
    }
    std::string strReply;
    const CReplayVerifier::EVerdict eVerdict = CReplayVerifier::VerifyRequest(strRequest, strReply);
    std::printf("%s\n", strReply.c_str());
    return eVerdict;
}

// Reads the next line into strRequest (without its newline); false at the end of the input.
bool ReadLine(std::string& strRequest)
{
    strRequest.clear();
    char szBuffer[16384];
    bool bAny = false;
    while (std::fgets(szBuffer, sizeof szBuffer, stdin) != nullptr) {
        bAny = true;
        const size_t nLength = std::strlen(szBuffer);
        const bool bEnd = nLength > 0 && szBuffer[nLength - 1] == '\n';
        KeepUpToCap(strRequest, szBuffer, bEnd ? nLength - 1 : nLength);
        if (bEnd)
            return true;
    }
    return bAny;
}

int Serve()
{
    std::string strRequest;
    std::string strReply;
    while (ReadLine(strRequest)) {
        CReplayVerifier::VerifyRequest(strRequest, strReply);
        std::printf("%s\n", strReply.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0)
        return Serve();
    if (argc != 1) {
        std::fputs("usage: wobbleparade-verify < request.json\n"
                   "       wobbleparade-verify --serve   (one request a line, one answer a line)\n",
                   stderr);
        return CReplayVerifier::VERDICT_UNREADABLE;
    }
    return VerifyOne();
}
