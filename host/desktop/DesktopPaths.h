#pragma once

#include <string>

// Where the desktop build finds its assets and keeps its writable files.

// The folder of the running executable (from /proc/self/exe), with a trailing '/'; empty when the
// system does not say.
std::string ExecutableDir();
// The folder holding the game's assets: strChosen (--assets) when given, else $WOBBLEPARADE_ASSET_DIR
// when set, else the first of strExecutableDir + WP_INSTALLED_ASSET_DIR (an installed game: bin/ and
// share/wobbleparade/) and strExecutableDir + "assets" (the build tree's link) that holds a
// "config.plist". Empty when none does; strTried then lists the folders looked at.
std::string DesktopAssetDir(const std::string& strChosen, const std::string& strExecutableDir, std::string& strTried);
// The per-user data folder: $XDG_DATA_HOME/wobbleparade/files/, else
// $HOME/.local/share/wobbleparade/files/, else "wobbleparade/files/" under the working directory.
std::string DesktopWritableDir();
// The cache folder the game keeps beside the save folder: /x/files/ gives /x/cache/.
std::string DesktopCacheDir(const std::string& strWritable);
// Holds an advisory lock (flock) on the save folder until the process ends, so that two games never
// write to one folder. False with a message for the player when another process holds it or the
// folder cannot be opened.
bool LockSaveFolder(const std::string& strFolder, std::string& strError);
// Makes the writable folder (with its parents) and checks that it is a folder the game may write
// in; false with a message otherwise (a file of that name, no permission, a read-only disk).
bool PrepareWritableFolder(const std::string& strFolder, std::string& strError);
