// Fuzzes the decode a downloaded picture gets (a promo picture's budget, the larger one): whatever
// a server sends is refused or gives pixels within the budget, without a large allocation.
#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "services/CrossPromotion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const eng::ImageBudget& budget = CCrossPromotion::PROMO_BUDGET;
    eng::Image image;
    std::string error;
    if (!image.decodePng(data, size, budget, error))
        return 0;
    const size_t pixels = size_t(image.width) * size_t(image.height);
    if (image.width > budget.maxWidth || image.height > budget.maxHeight || pixels > budget.maxPixels ||
        image.rgba.size() != pixels * 4)
        __builtin_trap();
    return 0;
}
