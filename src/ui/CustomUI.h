#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/text/TextStyle.h"

template <class T> class CGamePart;

namespace eng {
class Label;
}

// The game's text styles and the stretch margins of its nine-slice frames, in one place.
// init() runs once at start-up after the content scale factor is set; sizes are design points
// divided by that factor.
class CCustomUI {
public:
    static CCustomUI* getInstance();
    void init();

    // Label factories of the kit.
    static eng::Label* CreateLabelDebug(const std::string& strText);
    static eng::Label* CreateLabelDebug(const std::string& strText, float fSize);
    static eng::Label* CreateLabelDescription(const std::string& strText);
    eng::Label* createLabelMenuHUDBottom(const std::string& strText) const;
    static void ButtonColorTextShadow(eng::Label* pLabel);

    static constexpr const char* s_pszFontFile = "font_kronika.ttf";
    static constexpr const char* s_pszFontFileSecondary = "font_clearsans.ttf";

    // A label in one of the font definitions below (fill, outline and alignment included).
    static eng::Label* CreateLabel(const eng::TextStyle& font, const std::string& strText);

    std::array<eng::Color4B, 6> m_colPalette{};
    float m_fStrokeScale = 1.0f;  // k = min(csf, 1); stroke widths are w / k

    eng::TextStyle m_fontDialogTitle;
    eng::TextStyle m_fontPanelText;
    eng::TextStyle m_fontSmallNote;
    eng::TextStyle m_fontCredits;
    eng::TextStyle m_fontTitleScreen;
    eng::TextStyle m_fontListName;
    eng::TextStyle m_fontListScore;
    eng::TextStyle m_fontListRank;
    eng::TextStyle m_fontSmallButtonBlue;
    eng::TextStyle m_fontSmallButtonOrange;
    eng::TextStyle m_fontAlertRed;
    eng::TextStyle m_fontButtonOrange;
    eng::TextStyle m_fontButtonBlue;

    eng::Rect m_rectInsetsPlain;
    eng::Rect m_rectInsetsHudInner;
    eng::Rect m_rectInsetsHudBg;
    eng::Rect m_rectInsetsPanelBg;
    eng::Rect m_rectInsetsWhiteBox;
    eng::Rect m_rectInsetsSelection;
    eng::Rect m_rectInsetsButton;
    eng::Rect m_rectInsetsButtonSmall;
    eng::Rect m_rectInsetsTouchSelection;
    eng::Rect m_rectInsetsTouchSelected;

private:
    friend class CGamePart<CCustomUI>;
    CCustomUI() = default;
};
