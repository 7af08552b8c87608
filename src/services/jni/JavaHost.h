#pragma once
// The Java side as the platform functions and exported functions see it. The JVM is remembered
// when it loads this library; calls into the host look up the bridge class and static method each
// time, pass texts as modified UTF-8 and release every local reference before returning. A missing
// class or method (or no JVM, or a thread the JVM does not know) makes the call a silent no-op and
// a query answer false. Main thread only.

#include <jni.h>

#include <array>
#include <string>
#include <vector>

// One call of a static method of a host class.
class CJavaStaticCall {
public:
    CJavaStaticCall(const char* pszClass, const char* pszMethod, const char* pszSignature);
    ~CJavaStaticCall();
    CJavaStaticCall(const CJavaStaticCall&) = delete;
    CJavaStaticCall& operator=(const CJavaStaticCall&) = delete;

    bool IsReady() const { return m_method != nullptr; }
    // Arguments; a text becomes a Java string owned (and released) by this call.
    jvalue Arg(const char* pszText);
    jvalue Arg(int nValue);
    jvalue Arg(float fValue);
    void CallVoid(const jvalue* pArgs);
    bool CallBoolean(const jvalue* pArgs);

private:
    void ClearException();

    JNIEnv* m_pEnv = nullptr;
    jclass m_class = nullptr;
    jmethodID m_method = nullptr;
    const char* m_pszClass;
    const char* m_pszMethod;
    std::vector<jobject> m_vecStrings;
};

template <typename... Args>
void CallHostVoid(const char* pszClass, const char* pszMethod, const char* pszSignature, Args... args)
{
    CJavaStaticCall call(pszClass, pszMethod, pszSignature);
    if (!call.IsReady()) return;
    const std::array<jvalue, sizeof...(Args)> values{call.Arg(args)...};
    call.CallVoid(values.data());
}

template <typename... Args>
bool CallHostBoolean(const char* pszClass, const char* pszMethod, const char* pszSignature, Args... args)
{
    CJavaStaticCall call(pszClass, pszMethod, pszSignature);
    if (!call.IsReady()) return false;
    const std::array<jvalue, sizeof...(Args)> values{call.Arg(args)...};
    return call.CallBoolean(values.data());
}

// A Java string as UTF-8 text for the length of a call; a null string reads as "".
class CJavaText {
public:
    CJavaText(JNIEnv* pEnv, jstring text);
    const char* c_str() const { return m_strText.c_str(); }

private:
    std::string m_strText;
};

// A new Java string of UTF-8 text (a local reference the caller returns to Java).
jstring NewJavaString(JNIEnv* pEnv, const std::string& strText);
