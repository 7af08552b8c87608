#include "dialogs/PopUpDialogPromo.h"

#include <algorithm>

#include "app/TransitionHelper.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "dialogs/DialogClose.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "services/AnalyticsX.h"
#include "services/CrossPromotion.h"
#include "services/ViralX.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/TouchBlockerNode.h"

namespace {

const float CLOSE_INSET = 26.0f;
const eng::Color3B PRESSED_TINT{128, 128, 128};

// A picture larger than the design area is shrunk to fit it.
void FitImage(eng::Node* pcImage)
{
    const eng::Size size = pcImage->contentSize();
    // The 1.0 in the minimum keeps small pictures at their own size, and one factor for both axes
    // keeps the proportions. A picture twice as wide as the design area and no taller than it gets
    // 0.5.
    pcImage->setScale(std::min({1.0f, DESIGN_WIDTH / size.width, DESIGN_HEIGHT / size.height}));
}

}  // namespace

void CPopUpDialogPromo::Show(const std::string& strPackageId)
{
    eng::Node* pcScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild();
    CPopUpDialogPromo* pcDialog = pcScreen ? create(strPackageId.c_str()) : nullptr;
    if (pcDialog)
        pcScreen->addChild(pcDialog, CCrossPromotion::PROMO_DIALOG_TAG, CCrossPromotion::PROMO_DIALOG_TAG);
}

CPopUpDialogPromo* CPopUpDialogPromo::create(const char* pszPackageId)
{
    auto* pcDialog = new CPopUpDialogPromo();
    if (!pcDialog->initWithPackageId(pszPackageId)) {
        pcDialog->release();
        return nullptr;
    }
    pcDialog->autorelease();
    return pcDialog;
}

bool CPopUpDialogPromo::initWithPackageId(const char* pszPackageId)
{
    if (!init()) return false;
    // Copies the id, so the caller's string may go away afterwards. It must not be null, since a
    // std::string cannot be assigned from a null pointer.
    m_strPackageId = pszPackageId;
    const std::string strImage = CCrossPromotion::GetCachePath() + CCrossPromotion::PROMO_FOLDER + m_strPackageId;
    // The menu item takes separate nodes for its normal and pressed looks, hence two sprites of
    // the same file; the pressed one is darkened below to about half brightness.
    eng::Sprite* pcNormal = eng::Sprite::create(strImage);
    eng::Sprite* pcPressed = eng::Sprite::create(strImage);
    // Checked before any child is added or any event reported, so a picture that fails to load
    // leaves no trace but the log line.
    if (!pcNormal || !pcPressed) {
        eng::log("Promo image of %s cannot be shown", m_strPackageId.c_str());
        return false;
    }
    pcPressed->setColor(PRESSED_TINT);

    addChild(CTouchBlockerNode::create());
    addChild(eng::ColorLayer::create(eng::Color4B(0, 0, 0, DARKEN_LAYER_ALPHA)));
    eng::Menu* pcMenu = eng::Menu::create();
    pcMenu->setPosition(0, 0);
    addChild(pcMenu);

    const eng::Vec2 centre(contentSize().width * 0.5f, contentSize().height * 0.5f);
    eng::MenuItemSprite* pcImage =
        eng::MenuItemSprite::create(pcNormal, pcPressed, [this](eng::Node* pcSender) { MCB_Open(pcSender); });
    FitImage(pcImage);
    pcImage->setPosition(centre);
    pcMenu->addChild(pcImage);

    // The content size ignores scaling and has to be multiplied out. A picture 800 wide at scale
    // 0.5 shows 400 wide, so its right edge is 200 from the centre.
    const eng::Size shown(pcImage->contentSize().width * pcImage->scaleX(),
                          pcImage->contentSize().height * pcImage->scaleY());
    const float fInset = CLOSE_INSET / GLOBAL_CONTENT_SCALE_FACTOR;
    auto* pcClose = CMenuItemSpriteBounce::create(eng::Sprite::createWithFrameName("ui_button_close.png"),
                                                  [this](eng::Node* pcSender) { MCB_Close(pcSender); }, 0.75f, 1.0f);
    pcClose->setPosition(centre.x + shown.width * 0.5f - fInset, centre.y + shown.height * 0.5f - fInset);
    pcMenu->addChild(pcClose);

    // Reported only when the dialog has been built in full, so failed attempts do not count as
    // shown.
    AnalyticsX::sharedAnalyticsX()->reportEvent("promo", "show", m_strPackageId.c_str(), "");
    return true;
}

// Leaves the dialog open, so the player comes back to it and each further tap is reported again.
void CPopUpDialogPromo::MCB_Open(eng::Node*)
{
    ViralX::sharedViralX()->openInAppSheet(m_strPackageId.c_str());
    AnalyticsX::sharedAnalyticsX()->reportEvent("promo", "tapped", m_strPackageId.c_str(), "");
}

void CPopUpDialogPromo::MCB_Close(eng::Node*) { CloseDialog(this); }

void CPopUpDialogPromo::OnKeyBack() { MCB_Close(nullptr); }
