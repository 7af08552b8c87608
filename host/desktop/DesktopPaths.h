#pragma once

#include <string>

// Where the desktop build finds its assets and keeps its writable files.

// "assets" beside the executable when present, else the source tree's assets folder.
std::string DesktopAssetDir(const std::string& strExecutable);
// The per-user data folder: $XDG_DATA_HOME/wobbleparade/files/, else
// $HOME/.local/share/wobbleparade/files/, else "wobbleparade/files/" under the working directory.
std::string DesktopWritableDir();
