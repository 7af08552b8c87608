// Fuzzes the desktop host's script parser: any text is a script or one "line N: ..." error.
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<SScriptCommand> commands;
    std::string error;
    const bool parsed = CScriptParser::Parse(std::string(reinterpret_cast<const char*>(data), size), commands, error);
    if (!parsed && error.rfind("line ", 0) != 0)
        __builtin_trap();
    return 0;
}
