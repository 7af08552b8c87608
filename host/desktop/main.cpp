// The desktop game: parses the run options, points the engine at the assets and the writable
// folder, installs the script player and autoplay bot, and runs the application with the game as
// its delegate.
#include <cstdio>

#include "DesktopPaths.h"
#include "ScriptPlayer.h"
#include "app/GameApp.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"

int main(int argc, char** argv)
{
    const eng::RunOptions options = eng::RunOptions::parse(argc, argv);
    for (const std::string& strError : options.errors) std::fprintf(stderr, "wobbleparade: %s\n", strError.c_str());
    if (!options.errors.empty()) return 2;

    eng::Files& files = eng::Files::instance();
    files.setResourceRoot(DesktopAssetDir(argc > 0 ? argv[0] : ""));
    const std::string strWritable = options.writableDir.empty() ? DesktopWritableDir() : options.writableDir;
    files.createDirectory(strWritable);
    files.setWritablePath(strWritable);

    CGameApp app;
    if (!InstallDesktopDrivers(options)) return 1;
    return eng::runApplication(app, options);
}
