#include "ui/CustomKeyboardTTF.h"

#include "app/TransitionHelper.h"
#include "base/LayoutMetrics.h"
#include "engine/actions/Actions.h"
#include "engine/base/Context.h"
#include "engine/core/Display.h"
#include "engine/core/KeyboardListener.h"
#include "engine/runtime/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/TextField.h"
#include "engine/text/Utf8.h"
#include "ui/CustomAction.h"
#include "ui/PlayerNameText.h"

namespace {
const float SQUASH = 0.5f;
const float SHIFT_TIME = 0.25f;
const float KEYBOARD_TOP_RATIO = 0.44f;
const eng::Color4B WHITE{255, 255, 255, 255};

// Only what a name may hold; a newline is kept only where it counts.
bool IsTypeable(char32_t c, bool bNewlineAllowed)
{
    if (c == U'\n') return bNewlineAllowed;
    return CPlayerNameText::IsAllowed(c);
}
}  // namespace

// Answers the text field's questions for the owning CCustomKeyboardTTF.
class CCustomKeyboardTTFDelegate : public eng::TextFieldDelegate {
public:
    explicit CCustomKeyboardTTFDelegate(CCustomKeyboardTTF* pOwner) : m_pOwner(pOwner) {}
    bool onTextFieldAttach(eng::TextField* pField) override { return m_pOwner->onTextFieldAttachWithIME(pField); }
    bool onTextFieldDetach(eng::TextField* pField) override { return m_pOwner->onTextFieldDetachWithIME(pField); }
    bool onTextFieldInsertText(eng::TextField* pField, std::string& strText) override
    {
        return m_pOwner->onTextFieldInsertText(pField, strText);
    }
    bool onTextFieldDeleteBackward(eng::TextField* pField, const std::string& strDeleted) override
    {
        return m_pOwner->onTextFieldDeleteBackward(pField, strDeleted);
    }

private:
    // Not owned. The owner holds this delegate in a unique_ptr, so the pointer stays valid for the
    // delegate's whole life.
    CCustomKeyboardTTF* m_pOwner;
};

CCustomKeyboardTTF* CCustomKeyboardTTF::createKeyboardTTF(const std::string& strPlaceholder, const eng::Size& size,
                                                          eng::TextHAlignment eAlignment,
                                                          const std::string& strFontFile, float fFontSize)
{
    auto* pField = new CCustomKeyboardTTF();
    if (!pField->initKeyboardTTF(strPlaceholder, size, eAlignment, strFontFile, fFontSize)) {
        // Releasing a half-built object runs the destructor, which is why that checks the field
        // and the blink action for null.
        pField->release();
        return nullptr;
    }
    pField->autorelease();
    return pField;
}

bool CCustomKeyboardTTF::initKeyboardTTF(const std::string& strPlaceholder, const eng::Size& size,
                                         eng::TextHAlignment eAlignment, const std::string& strFontFile,
                                         float fFontSize)
{
    if (!CGameLayer::init()) return false;

    auto* pKeys = eng::KeyboardListener::create();
    pKeys->onKeyReleased = [this](eng::KeyCode eKey, eng::Event*) {
        if (eKey == eng::KeyCode::Back) OnKeyBack();
        else if (eKey == eng::KeyCode::Menu) OnKeyMenu();
    };
    addEventListener(pKeys);

    auto* pTouches = eng::TouchOneByOneListener::create();
    pTouches->setSwallowTouches(true);
    pTouches->onTouchBegan = [this](eng::Touch* pTouch, eng::Event* pEvent) { return OnTouchBegan(pTouch, pEvent); };
    pTouches->onTouchMoved = [this](eng::Touch* pTouch, eng::Event* pEvent) { OnTouchMoved(pTouch, pEvent); };
    pTouches->onTouchEnded = [this](eng::Touch* pTouch, eng::Event* pEvent) { OnTouchEnded(pTouch, pEvent); };
    pTouches->onTouchCancelled = [this](eng::Touch* pTouch, eng::Event* pEvent) { OnTouchCancelled(pTouch, pEvent); };
    addEventListener(pTouches);

    const float csf = eng::context().display().contentScaleFactor();
    // The margin shrinks with the content scale: at a factor of 2 the field is 12 units narrower
    // than the requested size.
    m_pcTextField = eng::TextField::create(strPlaceholder, eng::Size(size.width - 24.0f / csf, size.height), eAlignment,
                                           strFontFile, fFontSize);
    if (!m_pcTextField) return false;
    m_pcDelegate = std::make_unique<CCustomKeyboardTTFDelegate>(this);
    m_pcTextField->setDelegate(m_pcDelegate.get());
    m_pcTextField->setTextColor(WHITE);
    m_pcTextField->setPlaceholderColor(WHITE);
    m_pcTextField->setString("");
    addChild(m_pcTextField);

    // One cycle takes half a second: down to opacity 144, then back to 255. The extra retain keeps
    // this single action alive between edits, since it is run on attach and stopped on detach; the
    // destructor gives it back.
    m_pcBlinkAction = eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.25f, 144), eng::FadeTo::create(0.25f, 255)}));
    m_pcBlinkAction->retain();
    m_bBlinking = false;

    eng::context().textInput().addObserver(this);
    return true;
}

CCustomKeyboardTTF::~CCustomKeyboardTTF()
{
    eng::context().textInput().removeObserver(this);
    // The delegate dies with this object, so a field still held elsewhere must not keep pointing
    // to it.
    if (m_pcTextField) m_pcTextField->setDelegate(nullptr);
    // A positive shift means the screen is still raised, so it is lowered even when the owner goes
    // away in mid-edit. The commit callbacks do not run on this path.
    if (m_fScreenShift > 0.0f) ShiftScreen(-m_fScreenShift);
    if (m_pcBlinkAction) m_pcBlinkAction->release();
}

void CCustomKeyboardTTF::setString(const std::string& strText) { m_pcTextField->setString(strText); }

const std::string& CCustomKeyboardTTF::getString() const { return m_pcTextField->string(); }

void CCustomKeyboardTTF::AttachKeyboard() { m_pcTextField->attachWithIME(); }

void CCustomKeyboardTTF::DetachKeyboard() { m_pcTextField->detachWithIME(); }

bool CCustomKeyboardTTF::IsInsideField(eng::Touch* pTouch) const
{
    return m_pcTextField->worldBoundingBox().containsPoint(pTouch->location());
}

// Claims the touch only when it starts on the field. A touch elsewhere ends the editing and is
// left unclaimed.
bool CCustomKeyboardTTF::OnTouchBegan(eng::Touch* pTouch, eng::Event*)
{
    if (IsInsideField(pTouch)) {
        m_pcTextField->runAction(CCustomAction::CreateTapBouncyIn(SQUASH, SQUASH, 1.0f, true));
        m_bTouchInside = true;
        return true;
    }
    if (m_bEditing) DetachKeyboard();
    m_bTouchInside = false;
    return false;
}

void CCustomKeyboardTTF::OnTouchMoved(eng::Touch* pTouch, eng::Event*)
{
    // Once the finger has left, the flag stays false, so sliding back in neither presses the field
    // again nor plays the release twice.
    if (!m_bTouchInside || IsInsideField(pTouch)) return;
    m_pcTextField->runAction(CCustomAction::CreateTapBouncyOut(SQUASH, SQUASH, 1.0f, true));
    m_bTouchInside = false;
}

void CCustomKeyboardTTF::OnTouchEnded(eng::Touch*, eng::Event*)
{
    if (m_bTouchInside) {
        m_pcTextField->runAction(CCustomAction::CreateTapBouncyOut(SQUASH, SQUASH, 1.0f, true));
        m_bTouchInside = false;
        if (m_bEditing) DetachKeyboard();
        else AttachKeyboard();
    } else if (m_bEditing) {
        // Reached after a drag off the field: this can close the keyboard but not open it.
        DetachKeyboard();
    }
}

void CCustomKeyboardTTF::OnTouchCancelled(eng::Touch* pTouch, eng::Event* pEvent) { OnTouchEnded(pTouch, pEvent); }

void CCustomKeyboardTTF::ShiftScreen(float fDy)
{
    // The move is relative, so a shift and its negative cancel out, wherever the screen layer
    // stood at first.
    eng::Node* pScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild();
    if (pScreen) pScreen->runAction(eng::MoveBy::create(SHIFT_TIME, eng::Vec2(0.0f, fDy)));
}

bool CCustomKeyboardTTF::onTextFieldAttachWithIME(eng::TextField*)
{
    m_bEditing = true;
    if (!m_bBlinking) {
        m_pcTextField->runAction(m_pcBlinkAction);
        m_bBlinking = true;
    }
    // Negative means no shift to undo. With a screen height of 1000 the keyboard line is at 440: a
    // field bottom at 300 raises the screen by 140, one at 500 leaves it alone.
    m_fScreenShift = -1.0f;
    const float fBottom = m_pcTextField->worldBoundingBox().minY();
    const float fKeyboardTop = KEYBOARD_TOP_RATIO * SCREEN_SIZE_HEIGHT;
    if (fBottom < fKeyboardTop) {
        m_fScreenShift = fKeyboardTop - fBottom;
        ShiftScreen(m_fScreenShift);
    }
    return true;
}

bool CCustomKeyboardTTF::onTextFieldDetachWithIME(eng::TextField*)
{
    m_bEditing = false;
    // The blink flag also guards the commit. It is cleared before the callbacks run, so a repeated
    // or nested detach does not commit twice.
    if (m_bBlinking) {
        m_pcTextField->stopAction(m_pcBlinkAction);
        // Stopping the blink can leave the text half faded.
        m_pcTextField->setOpacity(255);
        m_bBlinking = false;
        // Each callback gets its own copy, so one that calls setString does not change the text it
        // is reading.
        for (const CommitCallback& fnCommit : m_vecCommitCallbacks) fnCommit(std::string(getString()));
        if (m_fScreenShift > 0.0f) {
            ShiftScreen(-m_fScreenShift);
            m_fScreenShift = -1.0f;
        }
    }
    return true;
}

// Rewrites strText in place to the part that is accepted; false refuses the whole insertion. With
// a limit of 16 and 14 characters present, "abc" becomes "ab" and the counter shows 0.
bool CCustomKeyboardTTF::onTextFieldInsertText(eng::TextField* pField, std::string& strText)
{
    // Owners may change the newline flag at any time, so the field is brought in line at each
    // insertion.
    pField->setMultiline(m_bNewlineAllowed);
    // Checked before the limit, so Return still gets through when the field is full.
    if (strText == "\n" && !m_bNewlineAllowed) return true;
    const int nCount = static_cast<int>(pField->characterCount());
    if (nCount >= m_nMaxLength) return false;
    // Only what fits: one insertion of several characters is cut to the room left.
    std::u32string strKept;
    for (char32_t c : eng::utf8ToUtf32(strText)) {
        if (c == U'\n' && !m_bNewlineAllowed) {
            strKept += c;  // the field ends the editing here
            break;
        }
        // Dropped characters are skipped before the room check and so use up none of it.
        if (!IsTypeable(c, m_bNewlineAllowed)) continue;
        if (nCount + static_cast<int>(strKept.size()) >= m_nMaxLength) break;
        strKept += c;
    }
    if (strKept.empty()) return false;
    strText = eng::utf32ToUtf8(strKept);
    // A closing newline that only ends the editing is not counted: "ab\n" takes two places. The
    // empty case has already returned, which back() relies on.
    const int nInserted = static_cast<int>(strKept.size()) - (strKept.back() == U'\n' && !m_bNewlineAllowed);
    ShowCounter(m_nMaxLength - nCount - nInserted);
    return true;
}

bool CCustomKeyboardTTF::onTextFieldDeleteBackward(eng::TextField* pField, const std::string&)
{
    // The count still includes the character being deleted, hence the extra one: with a limit of
    // 16 and 10 characters, 7 places are left.
    ShowCounter(m_nMaxLength - static_cast<int>(pField->characterCount()) + 1);
    return true;
}

void CCustomKeyboardTTF::ShowCounter(int nLeft)
{
    if (m_pcCounterLabel) m_pcCounterLabel->setString(std::to_string(nLeft));
}

void CCustomKeyboardTTF::keyboardDidHide(const eng::KeyboardNotification&)
{
    // When the hide follows our own detach, the flag is already false and nothing more happens.
    if (m_bEditing) DetachKeyboard();
}

void CCustomKeyboardTTF::OnKeyBack()
{
    if (m_bEditing) DetachKeyboard();
}

void CCustomKeyboardTTF::OnKeyMenu() { OnKeyBack(); }
