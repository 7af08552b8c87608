// TextField: a one-line TrueType label bound to the keyboard. It shows its placeholder (in the
// placeholder colour) while empty, attaches to and detaches from the keyboard (SDL text input on the
// desktop), asks its delegate before attaching, detaching, inserting text or deleting backwards, and
// hides its label's string()/setString() behind the entered text. A text wider than the field is
// drawn at a smaller size so that it stays on one line inside it; while attached a caret blinks
// after the text. Main thread only.
#pragma once

#include "engine/core/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextFieldDelegate.h"

namespace eng {

class TextField : public Label, public TextInputClient {
public:
  static TextField* create(const std::string& placeholder, const Size& dimensions, TextHAlignment hAlign,
                           const std::string& fontFile, float fontSize);

  // The entered text (not the placeholder).
  void setString(const std::string& text);
  const std::string& string() const { return m_input; }
  size_t characterCount() const;
  void setPlaceholder(const std::string& placeholder);
  const std::string& placeholder() const { return m_placeholder; }
  void setTextColor(const Color4B& color);
  void setPlaceholderColor(const Color4B& color);

  void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
  TextFieldDelegate* delegate() const { return m_delegate; }
  // False when the delegate refuses (or, for detach, when not attached).
  bool attachWithIME();
  bool detachWithIME();
  bool isAttached() const { return m_attached; }
  // A multi-line field takes "\n" as text; a one-line field (the default) ends the editing on it.
  void setMultiline(bool multiline) { m_multiline = multiline; }
  bool isMultiline() const { return m_multiline; }
  // The font size the shown text is drawn at (the configured one, or less to fit the width).
  float shownFontSize() const { return ttfConfig().fontSize; }
  Node* caret() const { return m_caret; }

  // TextInputClient.
  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void didLoseKeyboard() override;

protected:
  TextField() = default;
  ~TextField() override;

private:
  void refresh();
  void fitFontSize(const std::string& text);
  void placeCaret();
  void showCaret(bool show);

  std::string m_input;
  std::string m_placeholder;
  Color4B m_textColor{255, 255, 255, 255};
  Color4B m_placeholderColor{127, 127, 127, 255};
  TextFieldDelegate* m_delegate = nullptr;
  bool m_attached = false;
  bool m_multiline = false;
  float m_fontSize = 12;  // as configured; the shown size may be smaller
  float m_textWidth = 0;  // of the shown text at the shown size
  Node* m_caret = nullptr;
};

}  // namespace eng
