// What game tests and benchmarks that build real screens need first: the shipped assets, the
// layout metrics for a frame size, the configuration, the texture key, the common sheet and the
// house fonts.
#pragma once

#include "base/AppConfig.h"
#include "app/KeyData.h"
#include "base/LayoutMetrics.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "ui/CustomUI.h"

inline void InstallGameUi(float fWidth, float fHeight)
{
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    ApplyLayoutMetrics(fWidth, fHeight);
    CAppConfig::Load();
    CKeyData keyData;
    eng::context().frames().addSpriteFramesWithFile("ui_common.plist");
    CCustomUI::getInstance()->init();
}
