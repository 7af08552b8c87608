#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/Label.h"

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

    static const char* const s_pszFontFile;           // "font_kronika.ttf"
    static const char* const s_pszFontFileSecondary;  // "font_clearsans.ttf"

    std::array<eng::Color4B, 6> m_colPalette{};

    eng::TTFConfig m_fontDialogTitle;
    eng::TTFConfig m_fontPanelText;
    eng::TTFConfig m_fontSmallNote;
    eng::TTFConfig m_fontCredits;
    eng::TTFConfig m_fontTitleScreen;
    eng::TTFConfig m_fontListName;
    eng::TTFConfig m_fontListScore;
    eng::TTFConfig m_fontListRank;
    eng::TTFConfig m_fontSmallButtonBlue;
    eng::TTFConfig m_fontSmallButtonOrange;
    eng::TTFConfig m_fontAlertRed;
    eng::TTFConfig m_fontButtonOrange;
    eng::TTFConfig m_fontButtonBlue;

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
    CCustomUI() = default;
};
