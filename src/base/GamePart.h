// One part of the game object: a pointer it owns, made by the part's own accessor and destroyed by
// the part's purge or, at the latest, with the game object. The part is destroyed through the
// function it was made with, so the owner needs no more than the part's name. Main thread only.
#pragma once

#include <utility>

template <class T> class CGamePart {
public:
    CGamePart() = default;
    CGamePart(const CGamePart&) = delete;
    CGamePart& operator=(const CGamePart&) = delete;
    ~CGamePart() { Reset(); }

    // Null until the part is made.
    T* Get() const { return m_pcPart; }
    // The part, made with `new T()` the first time; call it where T is complete.
    T* GetOrMake()
    {
        if (!m_pcPart)
            Set(new T(), [](T* pc) { delete pc; });
        return m_pcPart;
    }
    // Takes pcPart, destroyed later by fnDestroy (for a reference-counted part, its release).
    void Set(T* pcPart, void (*fnDestroy)(T*))
    {
        Reset();
        m_pcPart = pcPart;
        m_fnDestroy = fnDestroy;
    }
    void Reset()
    {
        if (T* pc = std::exchange(m_pcPart, nullptr))
            m_fnDestroy(pc);
    }

private:
    T* m_pcPart = nullptr;
    void (*m_fnDestroy)(T*) = nullptr;
};
