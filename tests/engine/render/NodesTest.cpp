// Geometry and state of the drawing nodes, menus and the text field, on the null device.
#include "RenderTestSupport.h"

#include "engine/actions/ActionInterval.h"
#include "engine/runtime/Stage.h"
#include "engine/core/TextInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableView.h"
#include "engine/scene/TextField.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// Builds nodes, drives them by setters, injected touches or stage steps, and checks their state,
// the events they report or what they draw. The fixtures stack up: ScratchTest gives a clean
// folder and caches, this class loads a 30 x 30 white texture, MenuTest runs a scene with one menu
// item, and TableTest adds a table's data source and delegate. Drawing checks go in two steps:
// visit() hands the node's draws to a Renderer, and render() sends them to a null device, whose
// record is then read.
class NodesTest : public rendertest::ScratchTest {
protected:
  // The base goes first: it sets the resource root in which the bare name white.png is looked up,
  // and it empties the texture cache that addImage() fills.
  void SetUp() override {
    ScratchTest::SetUp();
    // Expected numbers below rest on the 30 x 30 size, such as the half-filled bar that ends at 15
    // and the menu item that covers 85 to 115.
    write("white.png", png(solid(30, 30, 255, 255, 255, 255)));
    texture = context().textures().addImage("white.png");
  }
  RefPtr<Texture> texture;
};

TEST_F(NodesTest, SpriteColourIsPremultipliedByDisplayedOpacity) {
  Node* parent = Node::create();
  // The parent passes its opacity down, so the sprite shows at 128 although its own opacity is not
  // set here.
  parent->setCascadeOpacityEnabled(true);
  Sprite* sprite = Sprite::createWithTexture(texture.get());
  parent->addChild(sprite);
  sprite->setColor({200, 100, 0});
  parent->setOpacity(128);
  EXPECT_EQ(128, sprite->quad().bl.a);
  EXPECT_EQ(100, sprite->quad().bl.r);  // 200 * 128 / 255
  // 100 * 128 / 255 is 50.2 and ends as 50. Reading another corner than above shows that the
  // colour is not set at one vertex alone.
  EXPECT_EQ(50, sprite->quad().tr.g);
}

// The layer has no texture, so it draws with the colour program, and its blend has to be the
// straight one, unlike that of a sprite with a premultiplied texture.
TEST_F(NodesTest, ColorLayerTakesOpacityFromItsColour) {
  ColorLayer* layer = ColorLayer::create({10, 20, 30, 160}, 50, 40);
  EXPECT_EQ(160, layer->opacity());
  EXPECT_EQ(Size(50, 40), layer->contentSize());
  NullRenderDevice device;
  Renderer renderer(device);
  layer->visit(renderer, Mat4::IDENTITY, 0);
  renderer.render(640, 960);
  ASSERT_EQ(1u, device.draws().size());
  EXPECT_EQ(ShaderProgram::PositionColor, device.draws()[0].program);
  EXPECT_EQ(BlendFunc::straight(), device.draws()[0].blendFunc);
}

TEST_F(NodesTest, TransparentColorLayerDrawsOnlyWhereItsBlendCouldChangeAPixel) {
  const struct {
    BlendFunc blend;
    uint8_t alpha;
    size_t draws;
  } cases[] = {{BlendFunc::straight(), 0, 0},
               {BlendFunc::additive(), 0, 0},
               {BlendFunc::straight(), 1, 1},
               {BlendFunc::premultiplied(), 0, 1},
               {BlendFunc::opaque(), 0, 1}};
  for (const auto& c : cases) {
    ColorLayer* layer = ColorLayer::create({255, 255, 255, c.alpha}, 50, 40);
    layer->setBlendFunc(c.blend);
    NullRenderDevice device;
    Renderer renderer(device);
    layer->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    EXPECT_EQ(c.draws, device.draws().size()) << c.blend.src << "/" << c.blend.dst << " alpha " << int(c.alpha);
  }
}

// The inset starts at 10, 10 and is 10 x 10, so it cuts the 30 x 30 frame into nine equal pieces.
// At 100 x 60, corners of 10 x 10 leave 80 x 40 for the middle.
TEST_F(NodesTest, NineSliceKeepsCornersAndStretchesTheRest) {
  NineSlice* slice = NineSlice::createWithSpriteFrame(SpriteFrame::createWithTexture(texture.get()), Rect(10, 10, 10, 10));
  EXPECT_EQ(Size(30, 30), slice->contentSize());
  slice->setPreferredSize({100, 60});
  NullRenderDevice device;
  Renderer renderer(device);
  slice->visit(renderer, Mat4::IDENTITY, 0);
  renderer.render(640, 960);
  ASSERT_EQ(1u, device.draws().size());
  // Nine quads of four vertices, sent as one draw because they share texture, program and blend.
  EXPECT_EQ(36, device.draws()[0].vertexCount);
  // Shrinking below the caps scales them down (no negative middle).
  slice->setPreferredSize({10, 60});
  // Two caps of 10 need a width of 20. The preferred size must still be reported as the 10 that
  // was asked for, not raised to that minimum.
  EXPECT_EQ(Size(10, 60), slice->preferredSize());
}

// The rate picks the axis that is cut, the percentage how much of it stays, and the midpoint the
// spot that the shown part grows from. An axis with rate 0 keeps its full length.
TEST_F(NodesTest, BarProgressRevealsFromTheMidpointAlongTheRate) {
  ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(texture.get()));
  bar->setType(ProgressBar::Type::Bar);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  NullRenderDevice device;
  // Keeps the corners of the latest quad draw, since the checks need positions and texture
  // coordinates, and then passes the call on so that the device's own record stays complete.
  struct Capture : NullRenderDevice {
    std::vector<QuadVertex> v;
    void drawQuads(const QuadVertex* q, int n, uint32_t t, ShaderProgram p, BlendFunc f) override {
      v.assign(q, q + n * 4);
      NullRenderDevice::drawQuads(q, n, t, p, f);
    }
  } capture;
  Renderer renderer(capture);
  // With its centre at 15, 15 the bar has its lower left corner at 0, 0, so the corners below read
  // as distances into the bar.
  bar->setPosition(15, 15);
  bar->visit(renderer, Mat4::IDENTITY, 0);
  renderer.render(640, 960);
  ASSERT_EQ(4u, capture.v.size());
  // Corners come as bottom left, bottom right, top left, top right. Half of 30 is 15 along x,
  // while y keeps its full 30.
  EXPECT_FLOAT_EQ(0, capture.v[0].x);
  EXPECT_FLOAT_EQ(15, capture.v[1].x);
  EXPECT_FLOAT_EQ(30, capture.v[3].y);
  // The texture is cut at the same fraction as the shape, so the image is uncovered and not
  // squeezed.
  EXPECT_FLOAT_EQ(0.5f, capture.v[1].u);

  // Now the bar grows both ways from its middle along y: half of 30 is 15, which lies around the
  // middle as 7.5 to 22.5. The width is back to its full 30.
  bar->setMidpoint({0.5f, 0.5f});
  bar->setBarChangeRate({0, 1});
  capture.clearRecord();
  bar->visit(renderer, Mat4::IDENTITY, 0);
  renderer.render(640, 960);
  EXPECT_FLOAT_EQ(7.5f, capture.v[0].y);
  EXPECT_FLOAT_EQ(22.5f, capture.v[3].y);
  EXPECT_FLOAT_EQ(30, capture.v[3].x);
}

// No type is set, so this is the bar's default. The counts fit a fan of the centre, a start at the
// middle of one edge, the corners passed and the end point: a quarter passes one corner (4
// vertices), a half passes two (5), and the full turn passes four and ends where it began (7).
TEST_F(NodesTest, RadialProgressSweepsClockwiseAsAFan) {
  ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(texture.get()));
  NullRenderDevice device;
  Renderer renderer(device);
  const std::pair<float, int> cases[] = {{0, 0}, {25, 4}, {50, 5}, {100, 7}};
  for (const auto& [percent, vertices] : cases) {
    bar->setPercentage(percent);
    device.clearRecord();
    bar->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    // At zero there must be no draw at all, so there is no first record to look into.
    if (vertices == 0) {
      EXPECT_TRUE(device.draws().empty());
      continue;
    }
    ASSERT_EQ(1u, device.draws().size()) << percent;
    EXPECT_TRUE(device.draws()[0].mesh);
    EXPECT_EQ(vertices, device.draws()[0].vertexCount) << percent;
  }
}

TEST_F(NodesTest, ProgressToAnimatesThePercentage) {
  RefPtr<Scene> scene = Scene::create();
  context().stage().runWithScene(scene.get());
  ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(texture.get()));
  scene->addChild(bar);
  bar->setPercentage(100);
  bar->runAction(ProgressTo::create(1.0f, 0));
  // Fifteen steps are a quarter of the one-second action, so 100 has fallen to 75. The tolerance
  // is tight enough to notice a lost frame: 14 steps would give 76.67.
  for (int i = 0; i < 15; ++i) context().stage().step(1.0f / 60);
  EXPECT_NEAR(75, bar->percentage(), 0.01);
  // After 75 steps in all the action has run past its end; it must stop on the target itself and
  // not go below 0.
  for (int i = 0; i < 60; ++i) context().stage().step(1.0f / 60);
  EXPECT_FLOAT_EQ(0, bar->percentage());
  // The plain fixture does not end the stage in its tear-down, so a test that starts a scene has
  // to do it.
  context().stage().end();
}

// Sends touches through the event dispatcher rather than calling the item, so that finding the
// item under the finger is tested along with its reaction.
class MenuTest : public NodesTest {
protected:
  // Notes the calls that the menu makes after passing them to the real item, so the tests see
  // their order while the state behind isSelected() still changes.
  struct Item : MenuItemSprite {
    std::vector<std::string> events;
    // The reference from new is handed to the autorelease pool, so the caller owns nothing and has
    // to put the item into a menu before the pool drains. The callback is empty because the tests
    // read the events list.
    static Item* make(Node* image) {
      auto* item = new Item();
      item->initWithImages(image, nullptr, nullptr, [](Node*) {});
      item->autorelease();
      return item;
    }
    void selected() override {
      MenuItemSprite::selected();
      events.push_back("selected");
    }
    void unselected() override {
      MenuItemSprite::unselected();
      events.push_back("unselected");
    }
    void activate() override {
      MenuItemSprite::activate();
      events.push_back("activate");
    }
  };
  void SetUp() override {
    NodesTest::SetUp();
    scene = Scene::create();
    context().stage().runWithScene(scene.get());
    item = Item::make(Sprite::createWithTexture(texture.get()));
    item->setPosition(100, 100);  // 85..115
    scene->addChild(Menu::create({item}));
    context().stage().step(1.0f / 60);
  }
  // Undoes the set-up in reverse: the stage ends its scene before the base empties the caches.
  void TearDown() override {
    context().stage().end();
    NodesTest::TearDown();
  }
  // Uses the one finger id 0 throughout, so calls in a row read as one gesture. The position is in
  // the same coordinates as that of the item.
  void touch(TouchPhase phase, float x, float y) {
    context().eventDispatcher().handleTouches(phase, {{0, {x, y}}});
  }
  RefPtr<Scene> scene;
  // Not owned here: the menu in the scene keeps the item alive.
  Item* item = nullptr;
};

// The item reaches from 85 to 115, so x 200 is off it and 101 is on it again. On release the item
// is first unselected and then activated.
TEST_F(MenuTest, SelectsWhileOnItAndActivatesOnReleaseOverIt) {
  touch(TouchPhase::Began, 100, 100);
  EXPECT_TRUE(item->isSelected());
  touch(TouchPhase::Moved, 200, 100);
  EXPECT_FALSE(item->isSelected());
  touch(TouchPhase::Moved, 101, 101);
  EXPECT_TRUE(item->isSelected());
  touch(TouchPhase::Ended, 101, 101);
  EXPECT_EQ((std::vector<std::string>{"selected", "unselected", "selected", "unselected", "activate"}),
            item->events);
}

// Three gestures share one list: a release off the item and a cancel both give selected and
// unselected but no activate, and the disabled item adds nothing, not even selected.
TEST_F(MenuTest, NoActivationOffTheItemOnCancelOrWhenDisabled) {
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 300, 300);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Cancelled, 100, 100);
  item->setEnabled(false);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ((std::vector<std::string>{"selected", "unselected", "selected", "unselected"}), item->events);
}

// Notes what the field asks and answers true, meaning go on, unless refuseInsert is set for an
// insertion.
struct RecordingDelegate : TextFieldDelegate {
  std::vector<std::string> calls;
  bool refuseInsert = false;
  bool onTextFieldAttach(TextField*) override { return calls.push_back("attach"), true; }
  bool onTextFieldDetach(TextField*) override { return calls.push_back("detach"), true; }
  bool onTextFieldInsertText(TextField*, std::string& text) override {
    // Noted before the answer is given, so refused text is listed too.
    calls.push_back("insert " + text);
    return !refuseInsert;
  }
  bool onTextFieldDeleteBackward(TextField*, const std::string& deleted) override {
    calls.push_back("delete " + deleted);
    return true;
  }
};

struct RecordingObserver : KeyboardObserver {
  std::vector<std::string> events;
  void keyboardWillShow(const KeyboardNotification&) override { events.push_back("willShow"); }
  void keyboardDidShow(const KeyboardNotification&) override { events.push_back("didShow"); }
  void keyboardWillHide(const KeyboardNotification&) override { events.push_back("willHide"); }
  void keyboardDidHide(const KeyboardNotification&) override { events.push_back("didHide"); }
};

TEST_F(NodesTest, TextFieldAsksItsDelegateAndEndsOnNewline) {
  RefPtr<TextField> field = TextField::create("<name>", {200, 40}, TextHAlignment::Center, "none.ttf", 20);
  RecordingDelegate delegate;
  RecordingObserver observer;
  field->setDelegate(&delegate);
  context().textInput().addObserver(&observer);
  ASSERT_TRUE(field->attachWithIME());
  context().textInput().insertText("Zoë");
  context().textInput().insertText("字");
  // One backspace must take away a whole character: 字 is three bytes in UTF-8.
  context().textInput().deleteBackward();
  delegate.refuseInsert = true;
  context().textInput().insertText("x");
  delegate.refuseInsert = false;
  EXPECT_EQ("Zoë", field->string());
  // Characters are counted, not bytes: the ë takes two, so the string is four bytes long.
  EXPECT_EQ(3u, field->characterCount());
  // A newline is offered to the delegate like other text, but instead of being added it detaches
  // the field and hides the keyboard.
  context().textInput().insertText("\n");
  EXPECT_FALSE(field->isAttached());
  EXPECT_EQ("Zoë", field->string());
  EXPECT_EQ((std::vector<std::string>{"attach", "insert Zoë", "insert 字", "delete 字", "insert x", "insert \n", "detach"}),
            delegate.calls);
  EXPECT_EQ((std::vector<std::string>{"willShow", "didShow", "willHide", "didHide"}), observer.events);
  // The text input belongs to the context and outlives this test, while the observer is a local
  // variable.
  context().textInput().removeObserver(&observer);
}

TEST_F(NodesTest, RenderTargetOnTheNullDeviceStillSaves) {
  RefPtr<RenderTarget> target = RenderTarget::create(8, 4);
  ASSERT_TRUE(target);
  target->beginWithClear(0, 0, 0, 1);
  target->renderNode(Sprite::createWithTexture(texture.get()));
  target->end();
  // What counts here is that a readable PNG of the right width is on disk as soon as the call
  // returns, not what it shows.
  EXPECT_TRUE(target->saveToFile(path("shot.png"), false));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(context().files().readBytes(path("shot.png"), bytes));
  Image image;
  std::string error;
  ASSERT_TRUE(image.decodePng(bytes.data(), bytes.size(), error));
  EXPECT_EQ(8, image.width);
  // A target without width is refused with null, not made empty.
  EXPECT_EQ(nullptr, RenderTarget::create(0, 4));
}

// The fixture itself is the table's data source and delegate, with ten rows of 200 x 100. The
// tests put the table's window at 300, 300, which leaves the inherited menu item at 100, 100
// outside it.
class TableTest : public MenuTest, public TableViewDataSource, public TableViewDelegate {
protected:
  size_t numberOfCells(TableView*) override { return 10; }
  Size cellSizeForIndex(TableView*, size_t) override { return {200, 100}; }
  TableViewCell* cellAtIndex(TableView* table, size_t index) override {
    // A cell that has scrolled out of view can come back here; null means that none is free.
    TableViewCell* cell = table->dequeueCell();
    if (cell) ++reused;
    else cell = TableViewCell::create();
    // A reused cell still carries the mark of its former row and would otherwise show two.
    cell->removeAllChildren();
    Sprite* mark = Sprite::createWithTexture(texture.get());
    mark->setTag(int(index));
    cell->addChild(mark);
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->index()); }

  // A row that has no cell at the moment gives null, so the result holds the rows now in view, in
  // rising order.
  std::vector<size_t> shown(TableView* table) {
    std::vector<size_t> out;
    for (size_t i = 0; i < 10; ++i)
      if (table->cellAtIndex(i)) out.push_back(i);
    return out;
  }
  int reused = 0;
  std::vector<size_t> touched;
};

TEST_F(TableTest, ShowsOnlyCellsInViewScrollsByDragAndReportsTaps) {
  TableView* table = TableView::create(this, {200, 300});
  table->setDelegate(this);
  table->setPosition(300, 300);
  scene->addChild(table);
  table->reloadData();
  table->scrollToTop();
  // The window is 300 high and a row 100, so three rows fit. At the top the offset is 300 - 1000 =
  // -700; at the bottom it is 0.
  EXPECT_EQ((std::vector<size_t>{0, 1, 2}), shown(table));
  EXPECT_FLOAT_EQ(1000, table->contentHeight());
  // Drag up by 150: rows 1 to 4 come into view, the first row's cell is reused.
  touch(TouchPhase::Began, 350, 350);
  // The finger rises from 350 to 500, which moves the offset from -700 to -550. Row 0 then starts
  // 50 above the window, while rows 1 and 4 show one half each.
  touch(TouchPhase::Moved, 350, 420);
  touch(TouchPhase::Moved, 350, 500);
  touch(TouchPhase::Ended, 350, 500);
  EXPECT_EQ((std::vector<size_t>{1, 2, 3, 4}), shown(table));
  EXPECT_GT(reused, 0);
  EXPECT_TRUE(touched.empty());
  // A tap near the view's top edge hits row 1 (its lower half is at the top).
  touch(TouchPhase::Began, 350, 590);
  // Two points of drift still count as a tap. Row 1 spans 550 to 650 on the screen, cut off at
  // 600, so y 590 lies in it.
  touch(TouchPhase::Ended, 352, 590);
  EXPECT_EQ((std::vector<size_t>{1}), touched);
  // A flick glides on, slows down and stops.
  const float released = table->contentOffset();
  touch(TouchPhase::Began, 350, 350);
  touch(TouchPhase::Moved, 350, 370);
  touch(TouchPhase::Moved, 350, 380);
  touch(TouchPhase::Ended, 350, 380);
  // No frame has passed since the release, so this is the drag alone: 380 - 350 = 30.
  const float afterDrag = table->contentOffset();
  EXPECT_FLOAT_EQ(released + 30, afterDrag);
  // Four seconds are enough for the glide to end, which the one extra step below confirms: the
  // offset no longer changes.
  for (int i = 0; i < 240; ++i) context().stage().step(1.0f / 60);
  const float glided = table->contentOffset();
  EXPECT_GT(glided, afterDrag + 50);
  context().stage().step(1.0f / 60);
  EXPECT_FLOAT_EQ(glided, table->contentOffset());
  // Scrolling never leaves the content.
  table->setContentOffset(1e6f);
  // The far end is 0, with the last row at the bottom of the window, so the huge value is cut to
  // that.
  EXPECT_FLOAT_EQ(0, table->contentOffset());
  EXPECT_EQ((std::vector<size_t>{7, 8, 9}), shown(table));

  NullRenderDevice device;
  Renderer renderer(device);
  scene->visit(renderer, Mat4::IDENTITY, 0);
  renderer.render(640, 960);
  ASSERT_FALSE(device.draws().empty());
  EXPECT_FALSE(device.draws().front().scissored);  // the menu item outside the table
  EXPECT_TRUE(device.draws().back().scissored);
  // The scissor holds x, y, width and height, so the last entry is the window's height and not its
  // upper edge at 600.
  EXPECT_EQ(300, device.draws().back().scissor[0]);
  EXPECT_EQ(300, device.draws().back().scissor[3]);
}

// Row 0 is at the top, from 500 to 600 on the screen. The first button, at 50, 50 in it, is at
// 350, 550; the second, at 50, -250, is at 350, 250, below the window's lower edge at 300.
TEST_F(TableTest, MenusInCellsTakeTouchesOnlyInsideTheWindow) {
  TableView* table = TableView::create(this, {200, 300});
  table->setPosition(300, 300);
  scene->addChild(table);
  table->reloadData();
  table->scrollToTop();
  // A button in the top cell, and the same cell content moved below the window.
  Item* inside = Item::make(Sprite::createWithTexture(texture.get()));
  inside->setPosition(50, 50);
  table->cellAtIndex(0)->addChild(Menu::create({inside}));
  Item* outside = Item::make(Sprite::createWithTexture(texture.get()));
  outside->setPosition(50, -250);
  table->cellAtIndex(0)->addChild(Menu::create({outside}));
  touch(TouchPhase::Began, 350, 550);
  touch(TouchPhase::Ended, 350, 550);
  EXPECT_EQ((std::vector<std::string>{"selected", "unselected", "activate"}), inside->events);
  touch(TouchPhase::Began, 350, 250);
  touch(TouchPhase::Ended, 350, 250);
  // The touch is right on the button, so it is the table's window that keeps it away.
  EXPECT_TRUE(outside->events.empty());
  // A drag that starts on the button scrolls the table and does not press the button.
  inside->events.clear();
  const float before = table->contentOffset();
  touch(TouchPhase::Began, 350, 550);
  touch(TouchPhase::Moved, 350, 540);
  touch(TouchPhase::Moved, 350, 520);
  touch(TouchPhase::Ended, 350, 520);
  // The press begins as usual, but the drag takes the selection back and the release does not
  // activate.
  EXPECT_EQ((std::vector<std::string>{"selected", "unselected"}), inside->events);
  EXPECT_FLOAT_EQ(before, table->contentOffset());  // already at the top: dragging down is clamped
  touch(TouchPhase::Began, 350, 550);
  touch(TouchPhase::Moved, 350, 570);
  touch(TouchPhase::Moved, 350, 590);
  touch(TouchPhase::Ended, 350, 590);
  // The whole movement counts, 590 - 550 = 40, including the part made before the drag was known
  // to be one.
  EXPECT_FLOAT_EQ(before + 40, table->contentOffset());
}

}  // namespace
