// ApplicationDelegate: the game's side of the application life cycle, called by runApplication on
// the main thread.
#pragma once

namespace eng {

class ApplicationDelegate {
public:
  virtual ~ApplicationDelegate() = default;
  // Before the window and GL context open (which takes a while): the files are ready, nothing may
  // draw yet. A place to start work that can run meanwhile, such as TextureCache::decodeAhead.
  virtual void applicationWillLaunch() {}
  // The window, GL context and stage are ready; false ends the run.
  virtual bool applicationDidFinishLaunching() = 0;
  // Minimised or lost focus / restored or regained it.
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Before the stage ends and the window closes.
  virtual void applicationWillTerminate() {}
};

}  // namespace eng
