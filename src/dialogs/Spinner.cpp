/*
 * Builds the waiting icon from two sprites, with the spinner as a child of the background.
 */
#include "dialogs/Spinner.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

eng::Node* CreateSpinner()
{
    eng::Sprite* pcBackground = eng::Sprite::createWithFrameName("icon_background.png");
    pcBackground->setOpacity(128);
    eng::Sprite* pcSpinner = eng::Sprite::createWithFrameName("icon_spinner.png");
    pcSpinner->setPosition(pcBackground->contentSize().width * 0.5f, pcBackground->contentSize().height * 0.5f);
    // A RotateBy of zero duration jumps at once, and the delay holds each position; eight steps
    // make a full turn in about 0.8 s.
    pcSpinner->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(0.0f, 45.0f), eng::DelayTime::create(0.1f)})));
    pcBackground->addChild(pcSpinner);
    return pcBackground;
}
