#include "ui/CaptionFit.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "base/LayoutMetrics.h"

namespace {
// Text is set in whole pixel sizes.
const float SMALLEST_FONT_SIZE = 1.0f;
}  // namespace

bool CCaptionFit::FitToWidth(eng::Label* pLabel, float fWidth)
{
    if (pLabel == nullptr || pLabel->contentSize().width <= fWidth)
        return false;
    // The outline adds the same width at every size; only the glyphs shrink with the font.
    const float fOutline = 2.0f * static_cast<float>(pLabel->ttfConfig().outlineSize);
    const float fGlyphs = pLabel->contentSize().width - fOutline;
    float fSize = pLabel->ttfConfig().fontSize;
    if (fGlyphs > 0.0f && fWidth > fOutline)
        fSize = std::floor(fSize * (fWidth - fOutline) / fGlyphs);
    // Glyph widths round per size, so step down until the caption really fits.
    fSize = std::fmax(fSize, SMALLEST_FONT_SIZE);
    pLabel->setSystemFontSize(fSize);
    while (pLabel->contentSize().width > fWidth && fSize > SMALLEST_FONT_SIZE) {
        fSize -= 1.0f;
        pLabel->setSystemFontSize(fSize);
    }
    return true;
}

bool CCaptionFit::FitToFrame(eng::Label* pLabel, const eng::Node* pFrame, float fMargin)
{
    if (pFrame == nullptr)
        return false;
    return FitToWidth(pLabel, pFrame->contentSize().width - fMargin / GLOBAL_CONTENT_SCALE_FACTOR);
}
