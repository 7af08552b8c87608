#pragma once

#include "app/TransitionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

// How a dialog goes away: removed from its parent a moment later, so that the button that was
// pressed finishes its own touch handling first, with the button sound.
inline void CloseDialog(eng::Node* pcDialog)
{
    pcDialog->runAction(eng::Sequence::create({eng::DelayTime::create(0.01f), eng::RemoveSelf::create()}));
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_ui.wav", false);
}
