// renderdemo: shows the render test scene, in a window or headless.
//   renderdemo [--headless] [--frames N] [--screenshot PATH] [--writable-dir DIR]
#include "RenderDemoScene.h"

#include "engine/core/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"

namespace {

class DemoDelegate : public eng::ApplicationDelegate {
public:
  bool applicationDidFinishLaunching() override {
    eng::Files& files = eng::Files::instance();
    files.setResourceRoot(WP_ASSET_DIR);
    files.addSearchPath("fonts");
    const std::string dir = files.writablePath() + "renderdemo/";
    if (!demo::writeFixtures(dir)) return false;
    eng::Stage::instance().runWithScene(demo::createScene(dir));
    return true;
  }
  void applicationDidEnterBackground() override { eng::Stage::instance().stopAnimation(); }
  void applicationWillEnterForeground() override { eng::Stage::instance().startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
  DemoDelegate delegate;
  return eng::runApplication(delegate, eng::RunOptions::parse(argc, argv));
}
