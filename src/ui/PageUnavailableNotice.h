#pragma once
// The short note a button gives when the host has no page configured for it: one line in the
// player's language on a dark strip across the screen, over any dialog, fading out after
// two seconds. A second note replaces the first. Main thread only.

class CPageUnavailableNotice {
public:
    // Shows the note over the current screen; does nothing before the first screen is up.
    static void Display();

    // The node tag of the note on the screen layer.
    static const int TAG = 4711;
};
