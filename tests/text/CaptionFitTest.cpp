// Every caption must fit the frame or panel that shows it, in every language column, when set
// in the shipped fonts at the design sizes (640 x 960, content scale factor 1). The rows whose
// texts are fixed in all languages (on, off, retry, new, name placeholder, more games) are not
// measured: they cannot be changed to fit.

#include "ColumnLanguages.h"
#include "engine/text/Utf8.h"
#include "text/MessageData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Measures text with the game's font fallback chain: display face, then CJK, then Thai.
class CaptionFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&m_pLibrary), 0);
        for (const char* szFile : {"font_kronika.ttf", "font_fallback_cjk.ttf", "font_fallback_thai.ttf"})
        {
            FT_Face pFace = nullptr;
            const std::string strPath = std::string(WP_ASSET_DIR) + "/fonts/" + szFile;
            ASSERT_EQ(FT_New_Face(m_pLibrary, strPath.c_str(), 0, &pFace), 0) << strPath;
            m_vecFaces.push_back(pFace);
        }
    }

    void TearDown() override
    {
        for (FT_Face pFace : m_vecFaces)
            FT_Done_Face(pFace);
        FT_Done_FreeType(m_pLibrary);
    }

    // Width in pixels of one line of text at nPixelSize, without outline.
    float Width(const std::string& strText, int nPixelSize)
    {
        float fWidth = 0.0f;
        for (char32_t uCode : eng::utf8ToUtf32(strText))
        {
            bool bFound = false;
            for (FT_Face pFace : m_vecFaces)
            {
                const FT_UInt uGlyph = FT_Get_Char_Index(pFace, uCode);
                if (uGlyph == 0)
                    continue;
                FT_Set_Pixel_Sizes(pFace, 0, nPixelSize);
                EXPECT_EQ(FT_Load_Glyph(pFace, uGlyph, FT_LOAD_DEFAULT), 0);
                fWidth += pFace->glyph->advance.x / 64.0f;
                bFound = true;
                break;
            }
            EXPECT_TRUE(bFound) << "no font has U+" << std::hex << static_cast<unsigned>(uCode)
                                << " of \"" << strText << "\"";
        }
        return fWidth;
    }

    struct SPlace
    {
        MSG_ID eId;
        int nPixelSize;
        float fOutline;
        float fRoom; // width available to the text, in design points
        const char* szWhere;
        float fPortugueseScale = 1.0f; // the results panel draws some Portuguese captions smaller
    };

    void ExpectFits(const SPlace& sPlace)
    {
        for (ELANGUAGE eLanguage : s_aeColumnLanguages)
        {
            const std::string strText = CMessageData::Get(sPlace.eId, eLanguage);
            const float fScale = eLanguage == ELANGUAGE_PORTUGUESE ? sPlace.fPortugueseScale : 1.0f;
            const float fWidth = (Width(strText, sPlace.nPixelSize) + 2.0f * sPlace.fOutline) * fScale;
            EXPECT_LE(fWidth, sPlace.fRoom)
                << sPlace.szWhere << ": \"" << strText << "\" is " << fWidth << " wide";
        }
    }

    FT_Library m_pLibrary = nullptr;
    std::vector<FT_Face> m_vecFaces;
};

// Button frames leave 6 points on either side of the outlined caption.
constexpr float BUTTON_MARGIN = 12.0f;

TEST_F(CaptionFitTest, ButtonCaptionsFitTheirFrames)
{
    const SPlace asPlaces[] = {
        {MSG_ID_SHARE, 26, 4, 228 - BUTTON_MARGIN, "title button"},
        {MSG_ID_SHARE, 26, 4, 164 - BUTTON_MARGIN, "results button", 0.9f},
        {MSG_ID_RATE, 26, 4, 164 - BUTTON_MARGIN, "results button", 0.9f},
        {MSG_ID_EXIT, 26, 4, 160 - BUTTON_MARGIN, "exit dialog button"},
        {MSG_ID_BACK, 26, 4, 160 - BUTTON_MARGIN, "exit dialog button"},
        // The privacy-policy frame grows with its caption; it must stay inside the white box.
        {MSG_ID_PRIVACY_POLICY, 26, 4, 400 - BUTTON_MARGIN - 16, "settings button"},
        // More-games rows: the button starts at x = 128 of a 480-wide list.
        {MSG_ID_GET, 20, 3, 480 - 128 - BUTTON_MARGIN - 16, "more-games button"},
        {MSG_ID_OPEN, 20, 3, 480 - 128 - BUTTON_MARGIN - 16, "more-games button"},
    };
    for (const SPlace& sPlace : asPlaces)
        ExpectFits(sPlace);
}

TEST_F(CaptionFitTest, TitlesAndLabelsFitTheirPanels)
{
    const SPlace asPlaces[] = {
        {MSG_ID_SETTINGS, 48, 4, 400, "settings title"},
        {MSG_ID_LEADERBOARD, 48, 4, 420, "leaderboard title"},
        {MSG_ID_RESULTS, 48, 4, 420, "results title"},
        {MSG_ID_SOUND, 30, 0, 380, "settings row"},
        {MSG_ID_CREDITS, 30, 0, 380, "settings row"},
        {MSG_ID_SCORE, 30, 0, 300, "results caption"},
        {MSG_ID_BEST_SCORE, 30, 0, 300, "results caption"},
        // Right-aligned at x = 150 of the name bar.
        {MSG_ID_PLAYER, 32, 0, 146, "player label"},
    };
    for (const SPlace& sPlace : asPlaces)
        ExpectFits(sPlace);
    for (int nId = MSG_ID_CREDIT_01; nId <= MSG_ID_CREDIT_11; ++nId)
        ExpectFits({static_cast<MSG_ID>(nId), 22, 0, 380, "credits line"});
}
} // namespace
