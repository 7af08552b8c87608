#include "engine/scene/TextField.h"

#include "engine/text/Utf8.h"
#include "engine/core/TextInput.h"

namespace eng {

TextField* TextField::create(const std::string& placeholder, const Size& dimensions, TextHAlignment hAlign,
                             const std::string& fontFile, float fontSize) {
  auto* field = new TextField();
  field->setAnchorPoint({0.5f, 0.5f});
  field->m_placeholder = placeholder;
  field->setDimensions(dimensions.width, dimensions.height);
  field->setAlignment(hAlign, TextVAlignment::Center);
  field->setTTFConfig({fontFile, fontSize, 0});
  field->refresh();
  field->autorelease();
  return field;
}

TextField::~TextField() {
  if (m_attached) context().textInput().detach(this);
}

void TextField::refresh() {
  const bool empty = m_input.empty();
  Label::setTextColor(empty ? m_placeholderColor : m_textColor);
  Label::setString(empty ? m_placeholder : m_input);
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
  refresh();
}

void TextField::setPlaceholderColor(const Color4B& color) {
  m_placeholderColor = color;
  refresh();
}

bool TextField::attachWithIME() {
  if (m_attached) return true;
  if (m_delegate && !m_delegate->onTextFieldAttach(this)) return false;
  m_attached = true;
  context().textInput().attach(this);
  return true;
}

bool TextField::detachWithIME() {
  if (!m_attached) return false;
  if (m_delegate && !m_delegate->onTextFieldDetach(this)) return false;
  m_attached = false;
  context().textInput().detach(this);
  return true;
}

void TextField::didLoseKeyboard() {
  if (!m_attached) return;
  m_attached = false;
  if (m_delegate) m_delegate->onTextFieldDetach(this);
}

void TextField::insertText(const std::string& utf8) {
  if (utf8.empty()) return;
  if (m_delegate && !m_delegate->onTextFieldInsertText(this, utf8)) return;
  const size_t newline = utf8.find('\n');
  const std::string kept = utf8.substr(0, newline);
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
  const std::string deleted = m_input.substr(shorter.size());
  if (m_delegate && !m_delegate->onTextFieldDeleteBackward(this, deleted)) return;
  m_input = std::move(shorter);
  refresh();
}

}  // namespace eng
