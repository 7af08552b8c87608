#pragma once

#include <string>
#include <vector>

// Where the desktop build finds its assets and keeps its writable files.

// The folders the game may have been started from: the one argv[0] names (when it is a path, so a
// link to the game finds the assets beside the link) and the real executable's (/proc/self/exe).
std::vector<std::string> ExecutableDirs(const char* pszArgv0);
// The folder holding the game's assets: strChosen (--assets) when given, else $WOBBLEPARADE_ASSET_DIR
// when set, else, for each of executableDirs in turn, the first folder that exists of
// WP_INSTALLED_ASSET_DIR (an installed game: bin/ and share/wobbleparade/) and "assets" (the build
// tree's link, or a game folder). Empty when none does; strTried then lists the folders looked at.
std::string DesktopAssetDir(const std::string& strChosen, const std::vector<std::string>& executableDirs,
                            std::string& strTried);
// The window's icon beside the assets folder strAssets: the installed one in
// share/icons/hicolor/, else the source tree's packaging/icons/ (the build tree's assets link
// leads there). Empty when neither exists.
std::string DesktopIconPath(const std::string& strAssets);
// The per-user data folder: $XDG_DATA_HOME/wobbleparade/files/, else
// $HOME/.local/share/wobbleparade/files/, else "wobbleparade/files/" under the working directory.
std::string DesktopWritableDir();
// The cache folder the game keeps beside the save folder: /x/files/ gives /x/cache/.
std::string DesktopCacheDir(const std::string& strWritable);
// Holds an advisory lock (flock) until the process ends, so that two games never write to one
// save folder. The lock is on a file named after the folder's path in the user's runtime folder
// ($XDG_RUNTIME_DIR/wobbleparade/, else the state folder), so a save folder removed and made again
// is still held. False with a message for the player when another process holds it or the folder
// cannot be opened.
bool LockSaveFolder(const std::string& strFolder, std::string& strError);
// Before a save: true while this game still holds its save folder. A lock file that was removed or
// replaced meanwhile is taken again; false with the message when another game took it first.
bool RecheckSaveFolderLock(std::string& strError);
// Makes the writable folder (with its parents) and checks that it is a folder the game may write
// in; false with a message otherwise (a file of that name, no permission, a read-only disk).
bool PrepareWritableFolder(const std::string& strFolder, std::string& strError);
