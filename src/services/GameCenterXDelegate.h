#pragma once

// Listener of the game-services bridge: sign-in state changes reported by the host.
class GameCenterXDelegate {
public:
    virtual void onGameCenterSignIn(bool bSignedIn) = 0;
    virtual void onGameCenterSignOut(bool bSignedOut) = 0;
};
