#include "ui/CustomUI.h"

#include <algorithm>

#include "base/GameContext.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Label.h"
#include "engine/core/Display.h"

namespace {
struct SFontSpec {
    float fSize;
    eng::Color4B colFill;
    eng::Color4B colOutline;
    float fOutlineWidth;  // 0: none
};

const eng::Color4B BROWN{130, 80, 5, 255};
const eng::Color4B WHITE{255, 255, 255, 255};
// Placeholder for styles without an outline: their width is 0, so this colour is not copied into
// the style.
const eng::Color4B NONE{0, 0, 0, 255};
const eng::Color4B OUTLINE_ORANGE{190, 95, 3, 255};
const eng::Color4B OUTLINE_BLUE{40, 110, 95, 255};
}  // namespace

CCustomUI* CCustomUI::getInstance()
{
    return GameContext().m_cCustomUI.GetOrMake();
}

void CCustomUI::init()
{
    const float csf = eng::context().display().contentScaleFactor();
    // Capped at 1 and set before the styles below, whose outline widths divide by it: a width of 4
    // stays 4 at factor 2 and becomes 8 at factor 0.5.
    m_fStrokeScale = std::min(csf, 1.0f);

    m_colPalette = {eng::Color4B(230, 255, 254, 255), eng::Color4B(246, 240, 230, 255),
                    eng::Color4B(255, 160, 64, 255),  eng::Color4B(86, 38, 2, 255),
                    eng::Color4B(223, 255, 255, 255), eng::Color4B(49, 59, 68, 255)};

    auto font = [&](const SFontSpec& spec) {
        eng::TextStyle style;
        style.fontFile = s_pszFontFile;
        // Cut down to a whole number: size 22 at factor 1.5 gives 14.67 and is stored as 14.
        style.fontSize = static_cast<float>(static_cast<int>(spec.fSize / csf));
        style.textColor = spec.colFill;
        style.hAlign = eng::TextHAlignment::Center;
        style.vAlign = eng::TextVAlignment::Top;
        style.shadow = false;
        if (spec.fOutlineWidth > 0) {
            style.outlineColor = spec.colOutline;
            style.outlineWidth = spec.fOutlineWidth / m_fStrokeScale;
        }
        return style;
    };
    m_fontDialogTitle = font({48, WHITE, {195, 110, 0, 255}, 4});
    m_fontPanelText = font({30, BROWN, NONE, 0});
    m_fontSmallNote = font({22, BROWN, NONE, 0});
    m_fontCredits = font({22, {169, 116, 62, 255}, NONE, 0});
    m_fontTitleScreen = font({32, BROWN, NONE, 0});
    m_fontListName = font({28, BROWN, NONE, 0});
    m_fontListScore = font({28, {163, 55, 29, 255}, NONE, 0});
    m_fontListRank = font({30, WHITE, {192, 106, 5, 255}, 4});
    m_fontSmallButtonBlue = font({20, WHITE, OUTLINE_BLUE, 3});
    m_fontSmallButtonOrange = font({20, WHITE, OUTLINE_ORANGE, 3});
    m_fontAlertRed = font({24, {244, 0, 0, 255}, NONE, 0});
    m_fontButtonOrange = font({26, WHITE, OUTLINE_ORANGE, 4});
    m_fontButtonBlue = font({26, WHITE, OUTLINE_BLUE, 4});

    // Margins keep their fractions, unlike font sizes: inset(23, 25, 1, 2) at factor 2 is 11.5,
    // 12.5, 0.5, 1.
    auto inset = [csf](float x, float y, float w, float h) { return eng::Rect(x / csf, y / csf, w / csf, h / csf); };
    m_rectInsetsPlain = inset(26, 26, 1, 1);
    m_rectInsetsHudInner = inset(23, 25, 1, 2);
    m_rectInsetsHudBg = inset(34, 49, 2, 2);
    m_rectInsetsPanelBg = inset(25, 23, 1, 2);
    m_rectInsetsWhiteBox = inset(15, 18, 1, 2);
    m_rectInsetsSelection = inset(13, 13, 2, 1);
    m_rectInsetsButton = inset(32, 32, 1, 2);
    m_rectInsetsButtonSmall = inset(21, 20, 1, 2);
    m_rectInsetsTouchSelection = inset(17, 19, 2, 2);
    m_rectInsetsTouchSelected = inset(23, 50, 2, 2);
}

eng::Label* CCustomUI::CreateLabel(const eng::TextStyle& font, const std::string& strText)
{
    // The outline width goes both into the font configuration and to enableOutline() below; keep
    // the two equal.
    const eng::TTFConfig config{font.fontFile, font.fontSize, font.outlineWidth};
    eng::Label* pLabel = eng::Label::createWithTTF(config, strText, font.hAlign);
    // A failed creation is passed on as null, so callers have to check the result.
    if (!pLabel) return nullptr;
    pLabel->setAlignment(font.hAlign, font.vAlign);
    pLabel->setTextColor(font.textColor);
    if (font.outlineWidth > 0) pLabel->enableOutline(font.outlineColor, font.outlineWidth);
    return pLabel;
}

eng::Label* CCustomUI::CreateLabelDebug(const std::string& strText)
{
    return CreateLabelDebug(strText, 24.0f / eng::context().display().contentScaleFactor());
}

eng::Label* CCustomUI::CreateLabelDebug(const std::string& strText, float fSize)
{
    eng::Label* pLabel = eng::Label::createWithSystemFont(strText, "", fSize);
    if (pLabel) pLabel->setTextColor(eng::Color4B(255, 128, 255, 255));
    return pLabel;
}

eng::Label* CCustomUI::CreateLabelDescription(const std::string& strText)
{
    const float csf = eng::context().display().contentScaleFactor();
    // Font size and column width are both divided by the factor, so at factor 2 this asks for size
    // 18 in a column of 200.
    return eng::Label::createWithSystemFont(strText, "", 36.0f / csf, eng::Size(400.0f / csf, 0.0f),
                                            eng::TextHAlignment::Center, eng::TextVAlignment::Center);
}

// Not static like the other label factories, because it reads the palette and stroke scale that
// init() fills.
eng::Label* CCustomUI::createLabelMenuHUDBottom(const std::string& strText) const
{
    const float csf = eng::context().display().contentScaleFactor();
    eng::Label* pLabel = eng::Label::createWithSystemFont(strText, s_pszFontFileSecondary, 30.0f / csf);
    if (!pLabel) return nullptr;
    pLabel->setTextColor(m_colPalette[1]);
    pLabel->enableShadow(eng::Color4B(0, 0, 0, 196), eng::Size(0.0f, -2.0f * m_fStrokeScale), 0);
    return pLabel;
}

// Changes the text colour itself and adds no shadow; pLabel must not be null.
void CCustomUI::ButtonColorTextShadow(eng::Label* pLabel) { pLabel->setTextColor(eng::Color4B(32, 32, 32, 225)); }
