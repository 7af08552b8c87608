#include "support/PerTestPart.h"

#include <vector>

namespace {

struct SPart {
    void (*fnSetUp)();
    void (*fnTearDown)();
};

std::vector<SPart>& Parts()
{
    static std::vector<SPart> s_vecParts;
    return s_vecParts;
}

}  // namespace

void AddPerTestPart(void (*fnSetUp)(), void (*fnTearDown)())
{
    Parts().push_back({fnSetUp, fnTearDown});
}

void SetUpPerTestParts()
{
    for (const SPart& part : Parts())
        part.fnSetUp();
}

void TearDownPerTestParts()
{
    for (auto it = Parts().rbegin(); it != Parts().rend(); ++it)
        it->fnTearDown();
}
