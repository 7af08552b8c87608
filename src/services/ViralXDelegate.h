#pragma once

// Listener of the social bridge: the player rated the game or liked its page.
class ViralXDelegate {
public:
    virtual void onViralRated() = 0;
    virtual void onViralLiked() = 0;
};
