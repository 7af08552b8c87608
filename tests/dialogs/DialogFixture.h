#pragma once
// The game scene showing its title screen on a frame of the given size, with the keys and
// touches a player gives it, for the dialogs opened from the title.

#include <gtest/gtest.h>

#include "../scene_hud/TitleSceneFixture.h"
#include "engine/base/Context.h"
#include "app/AdsLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/core/KeyCode.h"

class DialogFixture : public TitleSceneFixture {
protected:
    static constexpr int DIALOG_TAG = 7;

    static void Release(eng::KeyCode eKey) { eng::context().eventDispatcher().dispatchKey(eKey, false); }
    static void Tap(const eng::Vec2& at)
    {
        eng::EventDispatcher& events = eng::context().eventDispatcher();
        events.handleTouches(eng::TouchPhase::Began, {{0, at}});
        events.handleTouches(eng::TouchPhase::Ended, {{0, at}});
    }
    // Taps the middle of a node, wherever it sits in the tree.
    static void Tap(const eng::Node* pNode)
    {
        Tap(pNode->convertToWorldSpace(eng::Vec2(pNode->contentSize().width * 0.5f, pNode->contentSize().height * 0.5f)));
    }

    eng::Node* Dialog() const { return m_pScene->childByTag(DIALOG_TAG); }
    CAdsLayer* Ads() const { return dynamic_cast<CAdsLayer*>(Root()->childByTag(CTransitionHelper::ADS_LAYER_TAG)); }

    // Effect ids count up by one per effect played, so two probes tell how many played between them.
    static unsigned ProbeEffectId()
    {
        const unsigned id = eng::context().audio().playEffect("sfx_ui.wav");
        eng::context().audio().stopEffect(id);
        return id;
    }
};
