// Fuzzes the verifier's request, as the score server hands it any bytes a client sent: it must
// never crash, never take long, and always answer one line of JSON that agrees with its verdict.
#include "game/model/ReplayVerifier.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string strReply;
    const CReplayVerifier::EVerdict eVerdict = CReplayVerifier::VerifyRequest(
        std::string(reinterpret_cast<const char*>(data), size), strReply);
    const nlohmann::json jsReply = nlohmann::json::parse(strReply, nullptr, false);
    if (jsReply.is_discarded() || strReply.find('\n') != std::string::npos ||
        jsReply.value("ok", false) != (eVerdict == CReplayVerifier::VERDICT_ACCEPTED)) {
        __builtin_trap();
    }
    return 0;
}
