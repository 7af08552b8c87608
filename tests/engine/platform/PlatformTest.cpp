// Language codes and a headless run driven by the frame hook through injected SDL events.
#include "engine/render/NullRenderDevice.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/core/KeyboardListener.h"
#include "engine/runtime/Stage.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;

namespace {

TEST(Application, LanguageCodeFromLocale) {
  // The encoding and the @ modifier are ignored. Chinese is the one language here whose region
  // matters: TW and HK give zh-Hant, while CN or no region gives zh-Hans. Indonesian "id" maps to
  // the older code "in", and locales that name no language, including the empty one, fall back to
  // "en".
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "en"}, {"pt_BR.UTF-8", "pt"}, {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"},
      {"zh_CN.UTF-8", "zh-Hans"}, {"zh", "zh-Hans"}, {"ja_JP", "ja"}, {"C", "en"}, {"POSIX", "en"},
      {"", "en"}, {"th_TH@calendar", "th"}, {"id_ID.UTF-8", "in"}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(code, languageCodeFromLocale(locale)) << locale;
}

// Writes each callback and input event into one list, so a single comparison checks both what
// happened and in which order. It also builds the small scene that the tests type into and take a
// screenshot of.
class ScriptedDelegate : public ApplicationDelegate {
public:
  std::vector<std::string> events;
  RefPtr<TextField> field;

  void applicationWillLaunch() override {
    // A render device that is still the null one means that no window was open when this callback
    // ran.
    const bool windowOpen = dynamic_cast<NullRenderDevice*>(&context().renderDevice()) == nullptr;
    events.push_back(windowOpen ? "will launch, window open" : "will launch");
  }
  bool applicationDidFinishLaunching() override {
    events.push_back("launched");
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({10, 200, 30, 255}));
    field = TextField::create("", {200, 40}, TextHAlignment::Left, "none.ttf", 20);
    scene->addChild(field.get());
    auto* touches = TouchOneByOneListener::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      // The cast to int cuts off the fraction, so an x of 100.5 is logged as 100.
      events.push_back("began " + std::to_string(t->id()) + " " + std::to_string(int(t->location().x)) + "," +
                       std::to_string(int(t->location().y)));
      return true;
    };
    touches->onTouchEnded = [this](Touch* t, Event*) { events.push_back("ended " + std::to_string(t->id())); };
    context().eventDispatcher().addListenerWithFixedPriority(touches, 1);
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
      if (key == KeyCode::Back) events.push_back("back");
      if (key == KeyCode::Menu) events.push_back("menu");
    };
    context().eventDispatcher().addListenerWithFixedPriority(keys, 1);
    context().stage().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { events.push_back("background"); }
  void applicationWillEnterForeground() override { events.push_back("foreground"); }
  void applicationWillTerminate() override {
    events.push_back("terminate");
    // The delegate is a local of the test and outlives the run. Letting go of the field here keeps
    // it from holding a scene node after the application has ended.
    field = nullptr;
  }
};

TEST(Application, HeadlessRunTakesInjectedInputThroughSdlEvents) {
  const auto dir = std::filesystem::temp_directory_path() / "wp_platform_run";
  // Clears what an earlier run left, so the screenshot read back below must come from this run.
  // The test doesn't create the directory again itself.
  std::filesystem::remove_all(dir);
  const std::string shot = (dir / "hook.png").string();
  ScriptedDelegate delegate;
  Application& app = context().application();
  std::vector<uint64_t> frames;
  // The hook refers to locals of this test, so it has to be removed before they go out of scope.
  app.setFrameHook([&](uint64_t frame) {
    frames.push_back(frame);
    // Everything is injected within one frame, and the expected list requires it to arrive in the
    // order of injection, the touch's end after its beginning.
    if (frame == 1) {
      app.injectTouch(TouchPhase::Began, 3, {100.5f, 200});
      app.injectTouch(TouchPhase::Ended, 3, {100.5f, 200});
      app.injectKey(KeyCode::Back);
      app.injectKey(KeyCode::Menu);
      delegate.field->attachWithIME();
      app.injectText("Zoë");
    }
    if (frame == 2) {
      app.injectBackground();
      app.injectForeground();
    }
    if (frame == 3) {
      // Frame 3 is the last of the four, numbered 0 to 3; by then the scene has been running and
      // the return from the background is over.
      EXPECT_TRUE(app.saveScreenshot(shot));
    }
  });
  const char* argv[] = {"test", "--headless", "--frames", "4", "--lang", "fr", "--writable-dir", dir.c_str()};
  // The 8 is the number of entries in argv, program name included; it has to follow any change to
  // the list.
  EXPECT_EQ(0, runApplication(delegate, RunOptions::parse(8, argv)));
  app.setFrameHook(nullptr);

  EXPECT_EQ("fr", app.languageCode());
  EXPECT_EQ(Application::kLinux, app.platformId());
  EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 3}), frames);
  EXPECT_EQ((std::vector<std::string>{"will launch", "launched", "began 3 100,200", "ended 3", "back", "menu",
                                      "background", "foreground", "terminate"}),
            delegate.events);
  // The writable path ends in a slash even though the option was given without one.
  EXPECT_EQ(dir.string() + "/", context().files().writablePath());

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(context().files().readBytes(shot, bytes));
  Image image;
  std::string error;
  ASSERT_TRUE(image.decodePng(bytes.data(), bytes.size(), error));
  ASSERT_EQ(640, image.width);
  // The first two bytes are red and green of the first pixel. They match the colour layer's 10 and
  // 200, so the headless run really drew the scene.
  EXPECT_EQ(10, image.rgba[0]);
  EXPECT_EQ(200, image.rgba[1]);
}

// Counts the frames that draw it and the steps that update it.
class FrameCounter : public Node {
 public:
  int draws = 0;
  int steps = 0;
  void draw(Renderer&, const Mat4&, uint32_t) override { ++draws; }
  void update(float) override { ++steps; }
};

// A window run on the offscreen driver: its frames go straight into the window, a minimised one
// draws nothing but keeps stepping, and a screenshot still shows the last frame.
TEST(Application, WindowRunDrawsOnlyWhileShownAndScreenshotsItsLastFrame) {
  const auto dir = std::filesystem::temp_directory_path() / "wp_platform_window";
  std::filesystem::remove_all(dir);
  const std::string shot = (dir / "last.png").string();
  ScriptedDelegate delegate;
  Application& app = context().application();
  RefPtr<FrameCounter> counter;
  std::vector<int> draws;
  app.setFrameHook([&](uint64_t frame) {
    if (frame == 0) {
      auto* node = new FrameCounter();
      node->init();
      node->autorelease();
      counter = node;
      context().stage().runningScene()->addChild(counter.get());
      counter->scheduleUpdate();
    }
    draws.push_back(counter->draws);
    if (frame == 2) app.injectBackground();
    if (frame == 5) app.injectForeground();
    if (frame == 7) {
      EXPECT_TRUE(app.saveScreenshot(shot));
    }
  });
  const char* argv[] = {"test", "--frames", "8", "--window", "64x96", "--writable-dir", dir.c_str()};
  EXPECT_EQ(0, runApplication(delegate, RunOptions::parse(7, argv)));
  app.setFrameHook(nullptr);

  EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 2, 2, 3, 4}), draws);
  EXPECT_EQ(8, counter->steps);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(context().files().readBytes(shot, bytes));
  Image image;
  std::string error;
  ASSERT_TRUE(image.decodePng(bytes.data(), bytes.size(), error));
  ASSERT_EQ(64, image.width);
  EXPECT_EQ((std::vector<uint8_t>{10, 200, 30}), std::vector<uint8_t>(image.rgba.begin(), image.rgba.begin() + 3));
}

TEST(Application, InjectedTextReachesTheAttachedField) {
  ScriptedDelegate delegate;
  Application& app = context().application();
  std::string typed;
  app.setFrameHook([&](uint64_t frame) {
    // Typing on frame 0 leaves time for the events to pass through the queue before the text is
    // read on frame 2. It must be read inside the hook, because the delegate drops the field when
    // the application terminates.
    if (frame == 0) {
      delegate.field->attachWithIME();
      app.injectText("Zoë 字");
      // Backspace has to remove a whole character: the last one takes three bytes in UTF-8, and
      // cutting a single byte would leave broken text. The space before it stays, hence "Zoë " at
      // the end.
      app.injectKey(KeyCode::Backspace);
    }
    if (frame == 2) typed = delegate.field->string();
  });
  const char* argv[] = {"test", "--headless", "--frames", "3"};
  EXPECT_EQ(0, runApplication(delegate, RunOptions::parse(4, argv)));
  app.setFrameHook(nullptr);
  EXPECT_EQ("Zoë ", typed);
}

}  // namespace
