// wobbleparade-verify: reads one request from standard input, {"score": N, "replay": {...}},
// re-plays the replay with the game's own rules and prints one line of JSON:
// {"ok":true,"score":N} when it reaches exactly that score, {"ok":false,"error":"..."} otherwise.
// Exit status 0 accepted, 1 refused, 2 when the request cannot be read.

#include "game/model/ReplayVerifier.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    (void)argv;
    if (argc != 1) {
        std::fputs("usage: wobbleparade-verify < request.json\n", stderr);
        return CReplayVerifier::VERDICT_UNREADABLE;
    }
    // One byte past the cap is enough to know the request is too large.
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
