#include "services/jni/JavaHost.h"

#include <optional>

#include "base/GameContext.h"
#include "engine/base/Log.h"
#include "services/jni/JniServices.h"
#include "services/jni/ModifiedUtf8.h"

namespace {
JavaVM* s_pJavaVM = nullptr;
// The native side's one game object, from the library's load on.
std::optional<CGameContext> s_game;

JNIEnv* CurrentEnv()
{
    JNIEnv* pEnv = nullptr;
    // GetEnv does not attach the thread: on one the JVM does not know it fails, and the caller
    // gets null.
    if (!s_pJavaVM || s_pJavaVM->GetEnv(reinterpret_cast<void**>(&pEnv), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return pEnv;
}
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* pJavaVM, void*)
{
    s_pJavaVM = pJavaVM;
    InstallJniServices();
    s_game.emplace();
    return JNI_VERSION_1_6;
}

CJavaStaticCall::CJavaStaticCall(const char* pszClass, const char* pszMethod, const char* pszSignature)
    : m_pEnv(CurrentEnv()), m_pszClass(pszClass), m_pszMethod(pszMethod)
{
    if (!m_pEnv) return;
    m_class = m_pEnv->FindClass(pszClass);
    if (!m_class) {
        ClearException();
        return;
    }
    m_method = m_pEnv->GetStaticMethodID(m_class, pszMethod, pszSignature);
    // A failed lookup leaves a Java exception pending, which has to go before further JNI calls.
    if (!m_method) ClearException();
}

CJavaStaticCall::~CJavaStaticCall()
{
    if (!m_pEnv) return;
    // Local references otherwise last until native code returns to Java, so a long native stretch
    // could fill the reference table.
    for (jobject string : m_vecStrings) m_pEnv->DeleteLocalRef(string);
    if (m_class) m_pEnv->DeleteLocalRef(m_class);
}

void CJavaStaticCall::ClearException()
{
    if (m_pEnv->ExceptionCheck()) m_pEnv->ExceptionClear();
}

jvalue CJavaStaticCall::Arg(const char* pszText)
{
    jvalue value{};
    value.l = m_pEnv->NewStringUTF(Utf8ToModifiedUtf8(pszText ? pszText : "").c_str());
    if (value.l) m_vecStrings.push_back(value.l);
    else ClearException();  // out of memory: the host gets null
    return value;
}

jvalue CJavaStaticCall::Arg(int nValue)
{
    jvalue value{};
    value.i = nValue;
    return value;
}

jvalue CJavaStaticCall::Arg(float fValue)
{
    jvalue value{};
    value.f = fValue;
    return value;
}

void CJavaStaticCall::CallVoid(const jvalue* pArgs)
{
    m_pEnv->CallStaticVoidMethodA(m_class, m_method, pArgs);
    if (m_pEnv->ExceptionCheck()) {
        eng::log("JNI: %s.%s threw", m_pszClass, m_pszMethod);
        m_pEnv->ExceptionClear();
    }
}

bool CJavaStaticCall::CallBoolean(const jvalue* pArgs)
{
    const jboolean bAnswer = m_pEnv->CallStaticBooleanMethodA(m_class, m_method, pArgs);
    if (m_pEnv->ExceptionCheck()) {
        eng::log("JNI: %s.%s threw", m_pszClass, m_pszMethod);
        m_pEnv->ExceptionClear();
        return false;
    }
    return bAnswer != JNI_FALSE;
}

CJavaText::CJavaText(JNIEnv* pEnv, jstring text)
{
    if (!text) return;
    const char* pszChars = pEnv->GetStringUTFChars(text, nullptr);
    if (!pszChars) {
        if (pEnv->ExceptionCheck()) pEnv->ExceptionClear();
        return;
    }
    // Copied before the release below, after which pszChars is no longer valid.
    m_strText = ModifiedUtf8ToUtf8(pszChars);
    pEnv->ReleaseStringUTFChars(text, pszChars);
}

jstring NewJavaString(JNIEnv* pEnv, const std::string& strText)
{
    return pEnv->NewStringUTF(Utf8ToModifiedUtf8(strText).c_str());
}
