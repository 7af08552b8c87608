#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "engine/base/Size.h"
#include "engine/core/TextInput.h"
#include "engine/text/TextStyle.h"

namespace eng {
class Action;
class Event;
class Label;
class TextField;
class Touch;
}  // namespace eng

// A one-line text field bound to the keyboard: a tap squashes it like a button and toggles the
// keyboard, the text blinks while edited, the screen layer slides up when the field sits low, and
// the text goes to the commit callbacks when editing ends.
class CCustomKeyboardTTFDelegate;

class CCustomKeyboardTTF : public CGameLayer, public eng::KeyboardObserver {
public:
    using CommitCallback = std::function<void(const std::string&)>;

    static CCustomKeyboardTTF* createKeyboardTTF(const std::string& strPlaceholder, const eng::Size& size,
                                                 eng::TextHAlignment eAlignment, const std::string& strFontFile,
                                                 float fFontSize);

    void setString(const std::string& strText);
    const std::string& getString() const;
    void SetMaxLength(int nMaxLength) { m_nMaxLength = nMaxLength; }
    void AddCommitCallback(CommitCallback fnCallback) { m_vecCommitCallbacks.push_back(std::move(fnCallback)); }

    // Attaches or detaches the keyboard, as a tap on the field does.
    void AttachKeyboard();
    void DetachKeyboard();

    bool OnTouchBegan(eng::Touch* pTouch, eng::Event* pEvent);
    void OnTouchMoved(eng::Touch* pTouch, eng::Event* pEvent);
    void OnTouchEnded(eng::Touch* pTouch, eng::Event* pEvent);
    void OnTouchCancelled(eng::Touch* pTouch, eng::Event* pEvent);

    // The text field's questions; each returns whether to allow.
    bool onTextFieldAttachWithIME(eng::TextField* pField);
    bool onTextFieldDetachWithIME(eng::TextField* pField);
    bool onTextFieldInsertText(eng::TextField* pField, std::string& strText);
    bool onTextFieldDeleteBackward(eng::TextField* pField, const std::string& strDeleted);

    void keyboardDidHide(const eng::KeyboardNotification& notification) override;
    void OnKeyBack() override;
    void OnKeyMenu() override;

    eng::TextField* GetTextField() const { return m_pcTextField; }
    bool IsEditing() const { return m_bEditing; }
    bool IsBlinking() const { return m_bBlinking; }
    float GetScreenShift() const { return m_fScreenShift; }

    // Owners set these directly.
    bool m_bNewlineAllowed = false;
    int m_nMaxLength = 16;
    eng::Label* m_pcCounterLabel = nullptr;

private:
    CCustomKeyboardTTF() = default;
    ~CCustomKeyboardTTF() override;
    bool initKeyboardTTF(const std::string& strPlaceholder, const eng::Size& size, eng::TextHAlignment eAlignment,
                         const std::string& strFontFile, float fFontSize);
    bool IsInsideField(eng::Touch* pTouch) const;
    void ShowCounter(int nLeft);
    void ShiftScreen(float fDy);

    eng::TextField* m_pcTextField = nullptr;
    bool m_bTouchInside = false;
    bool m_bEditing = false;
    float m_fScreenShift = -1.0f;
    eng::Action* m_pcBlinkAction = nullptr;
    bool m_bBlinking = false;
    std::vector<CommitCallback> m_vecCommitCallbacks;
    std::unique_ptr<CCustomKeyboardTTFDelegate> m_pcDelegate;
};
