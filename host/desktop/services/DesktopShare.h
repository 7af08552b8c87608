#pragma once
// Sharing on a desktop: the shared picture and a text file with the share text are copied into
// the player's pictures folder, "Wobbleparade/" below $XDG_PICTURES_DIR, else below the pictures
// folder of the desktop's user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), else below ~/Pictures,
// as "wobbleparade-KIND-YYYY-MM-DD_HH-MM-SS.png" and ".txt" (local time; "-2", "-3"... when that
// name is taken), and the text goes to the clipboard. A folder that cannot be written is logged
// in one line and sharing carries on. Main thread only.

#include <string>

class CDesktopShare {
public:
    // The folder shared pictures go to, with a trailing '/'.
    static std::string Folder();
    // Shares the picture at strPicturePath (may be missing: then only the text is kept) with
    // strText; strKind names the screen ("score", "title"). Returns the path of the text file
    // written, or "" when nothing could be written.
    static std::string Share(const std::string& strPicturePath, const std::string& strText, const char* pszKind);
};
