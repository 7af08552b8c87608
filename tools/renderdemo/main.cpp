// renderdemo: shows the render test scene, in a window or headless.
//   renderdemo [--headless] [--frames N] [--screenshot PATH] [--writable-dir DIR]
#include "engine/platform/ContextSetup.h"
#include "RenderDemoScene.h"

#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"

namespace {

// Prepares files before graphics: the fixtures must be on disk before createScene loads them from
// the same folder, so a failed write returns false and no scene is run. Going to the background
// stops the stage's animation, and coming back starts it again.
class DemoDelegate : public eng::ApplicationDelegate {
public:
  bool applicationDidFinishLaunching() override {
    eng::Files& files = eng::context().files();
    files.setResourceRoot(WP_ASSET_DIR);
    files.addSearchPath("fonts");
    const std::string dir = files.writablePath() + "renderdemo/";
    if (!demo::writeFixtures(dir)) return false;
    eng::context().stage().runWithScene(demo::createScene(dir));
    return true;
  }
  void applicationDidEnterBackground() override { eng::context().stage().stopAnimation(); }
  void applicationWillEnterForeground() override { eng::context().stage().startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Declared first so that it is destroyed last: the delegate's callbacks reach the engine through
  // eng::context().
  const eng::ScopedContext engine;
  DemoDelegate delegate;
  eng::RunOptions options = eng::RunOptions::parse(argc, argv);
  // Set after parsing, so it replaces any title parse returned.
  options.title = "renderdemo";
  return eng::runApplication(delegate, options);
}
