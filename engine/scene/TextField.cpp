/*
 * Keeps the entered text in m_input and uses the label underneath merely to show it or the
 * placeholder. Changes to text or colours end in refresh(), which picks what to show, fits the
 * font size, sets the label and places the caret. attachWithIME() makes the field the keyboard's
 * client; text then arrives through insertText() and deleteBackward(), which let the delegate
 * refuse before m_input changes. m_attached guards against attaching or detaching twice.
 */
#include "engine/scene/TextField.h"
#include "engine/base/Context.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"
#include "engine/core/TextInput.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kCaretBlinkSeconds = 0.5f;
constexpr float kSmallestFit = 0.25f;  // of the configured size
}  // namespace

TextField* TextField::create(const std::string& placeholder, const Size& dimensions, TextHAlignment hAlign,
                             const std::string& fontFile, float fontSize) {
  auto* field = new TextField();
  field->setAnchorPoint({0.5f, 0.5f});
  field->m_placeholder = placeholder;
  field->setDimensions(dimensions.width, dimensions.height);
  field->setAlignment(hAlign, TextVAlignment::Center);
  field->setTTFConfig({fontFile, fontSize, 0});
  field->m_fontSize = fontSize;
  // The caret is a twelfth of the font size wide but at least 2: size 36 gives 3, size 12 gives 2.
  field->m_caret = ColorLayer::create(field->m_textColor, std::max(2.0f, std::round(fontSize / 12)), fontSize);
  field->m_caret->setVisible(false);
  field->addChild(field->m_caret);
  field->refresh();
  field->autorelease();
  return field;
}

TextField::~TextField() {
  // Leaves the text input without a pointer to the destroyed field; the delegate is not asked.
  if (m_attached) context().textInput().detach(this);
}

void TextField::refresh() {
  const bool empty = m_input.empty();
  const std::string& shown = empty ? m_placeholder : m_input;
  // The Label:: prefix matters: this class's own setTextColor() and setString() call refresh() and
  // would recurse without end.
  Label::setTextColor(empty ? m_placeholderColor : m_textColor);
  // The placeholder is not measured, so it is drawn at the configured size with the caret placed
  // as for no text.
  fitFontSize(empty ? std::string() : shown);
  Label::setString(shown);
  placeCaret();
}

// Lays the text out on one line at the configured size and, when it is wider than the field,
// takes the size down until it fits. Measures the entered text only (the caret follows it).
void TextField::fitFontSize(const std::string& text) {
  TextStyle probe = style();
  probe.fontSize = m_fontSize;
  // Zero widths let the probe measure the text unwrapped.
  probe.width = probe.height = probe.maxLineWidth = 0;
  const float room = style().width;
  TextLayout layout;
  m_textWidth = 0;
  if (!text.empty() && TextShaper::layout(text, probe, layout)) {
    m_textWidth = float(layout.width);
    for (int pass = 0; pass < 4 && room > 0 && m_textWidth > room && probe.fontSize > m_fontSize * kSmallestFit;
         ++pass) {
      // Scales by the ratio of room to width: size 24 with text 300 wide in a field of 200 gives
      // 16. It is measured again because width need not follow size exactly. After four passes or
      // at a quarter of the configured size it stops, even if the text is still too wide.
      probe.fontSize = std::max(m_fontSize * kSmallestFit, std::floor(probe.fontSize * room / m_textWidth));
      if (!TextShaper::layout(text, probe, layout)) break;
      m_textWidth = float(layout.width);
    }
  }
  // Each probe starts from the configured size, so this also restores a larger size once the text
  // gets shorter.
  if (probe.fontSize != ttfConfig().fontSize) {
    TTFConfig config = ttfConfig();
    config.fontSize = probe.fontSize;
    setTTFConfig(config);
  }
}

void TextField::placeCaret() {
  if (!m_caret) return;
  const Size box = contentSize();
  // Text that is still too wide must not push the caret out of the field.
  const float width = std::min(m_textWidth, box.width);
  float x = 0;
  switch (style().hAlign) {
    case TextHAlignment::Left: x = width; break;
    // Centred text 80 wide in a box of 200 spans 60 to 140, and (200 + 80) / 2 = 140 is its end.
    case TextHAlignment::Center: x = (box.width + width) * 0.5f; break;
    case TextHAlignment::Right: x = box.width; break;
  }
  const float height = ttfConfig().fontSize;
  m_caret->setContentSize({m_caret->contentSize().width, height});
  m_caret->setPosition({x, (box.height - height) * 0.5f});
}

void TextField::showCaret(bool show) {
  if (!m_caret) return;
  // Stops an earlier blink first, so that two never run at once on the caret.
  m_caret->stopAllActions();
  m_caret->setVisible(show);
  if (!show) return;
  m_caret->runAction(RepeatForever::create(Sequence::create({
      DelayTime::create(kCaretBlinkSeconds), Hide::create(),
      DelayTime::create(kCaretBlinkSeconds), Show::create()})));
}

void TextField::setString(const std::string& text) {
  m_input = text;
  refresh();
}

size_t TextField::characterCount() const { return utf8Length(m_input); }

void TextField::setPlaceholder(const std::string& placeholder) {
  m_placeholder = placeholder;
  refresh();
}

void TextField::setTextColor(const Color4B& color) {
  m_textColor = color;
  if (m_caret) m_caret->setColor({color.r, color.g, color.b});
  refresh();
}

void TextField::setPlaceholderColor(const Color4B& color) {
  m_placeholderColor = color;
  refresh();
}

bool TextField::attachWithIME() {
  if (m_attached) return true;
  // Asked before anything changes, so a refusal leaves the field as it was.
  if (m_delegate && !m_delegate->onTextFieldAttach(this)) return false;
  m_attached = true;
  eng::context().textInput().attach(this);
  showCaret(true);
  return true;
}

bool TextField::detachWithIME() {
  if (!m_attached) return false;
  if (m_delegate && !m_delegate->onTextFieldDetach(this)) return false;
  // Cleared before detach(), so that didLoseKeyboard(), if called from there, returns without
  // telling the delegate again.
  m_attached = false;
  eng::context().textInput().detach(this);
  showCaret(false);
  return true;
}

void TextField::didLoseKeyboard() {
  if (!m_attached) return;
  m_attached = false;
  showCaret(false);
  // The keyboard is already gone, so the delegate's answer is ignored.
  if (m_delegate) m_delegate->onTextFieldDetach(this);
}

void TextField::insertText(const std::string& utf8) {
  if (utf8.empty()) return;
  std::string text = utf8;
  if (m_delegate && !m_delegate->onTextFieldInsertText(this, text)) return;
  // Searched after the delegate has had the text. In a one-line field "ab\ncd" appends "ab", drops
  // "cd" and detaches; "\n" alone just detaches.
  const size_t newline = m_multiline ? std::string::npos : text.find('\n');
  const std::string kept = text.substr(0, newline);
  if (!kept.empty()) {
    m_input += kept;
    refresh();
  }
  if (newline != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
  if (m_input.empty()) return;
  std::string shorter = m_input;
  utf8PopBack(shorter);
  // The bytes of the removed character: for "aé" the shorter text is 1 byte long and the 2 bytes
  // of "é" go to the delegate. m_input stays whole until it agrees.
  const std::string deleted = m_input.substr(shorter.size());
  if (m_delegate && !m_delegate->onTextFieldDeleteBackward(this, deleted)) return;
  m_input = std::move(shorter);
  refresh();
}

}  // namespace eng
