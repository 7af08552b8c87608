#include "scene/ScreenShotWriter.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"

namespace {
const char* const REPORT_KEY = "screen_shot_report";
}  // namespace

CScreenShotWriter::~CScreenShotWriter()
{
    // The scheduled callback captures this, so it has to be gone before the members are destroyed.
    eng::context().scheduler().unscheduleAllForTarget(this);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_cvWork.notify_one();
    // A picture still pending is written first, because Run checks m_bPending before it leaves, so
    // this join can last as long as a full encode and write.
    if (m_thread.joinable())
        m_thread.join();
}

void CScreenShotWriter::Write(eng::Image&& image, const std::string& strPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_image = std::move(image);
        m_strPath = strPath;
        m_bPending = true;
    }
    m_cvWork.notify_one();
    // The thread starts with the first picture and is reused afterwards. The notify before it is
    // not lost, since Run tests m_bPending before it sleeps.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    // Once the worker is done, a failure is logged from the main thread.
    eng::context().scheduler().schedule(
        [this](float) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_bPending || m_bBusy)
                    return;
            }
            ReportFailure();
            eng::context().scheduler().unschedule(REPORT_KEY, this);
        },
        this, 0.0f, eng::Scheduler::kRepeatForever, 0.0f, false, REPORT_KEY);
}

bool CScreenShotWriter::Wait()
{
    bool bOk = true;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cvIdle.wait(lock, [this] { return !m_bPending && !m_bBusy; });
        bOk = m_bLastOk;
    }
    ReportFailure();
    return bOk;
}

bool CScreenShotWriter::IsIdle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_bPending && !m_bBusy;
}

void CScreenShotWriter::ReportFailure()
{
    std::string strFailure;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The text is swapped out under the lock and logged after it, so the worker is not held up
        // by logging and each failure is logged once.
        strFailure.swap(m_strFailure);
    }
    if (!strFailure.empty())
        eng::log("%s", strFailure.c_str());
}

void CScreenShotWriter::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cvWork.wait(lock, [this] { return m_bPending || m_bStop; });
        if (!m_bPending)
            return;
        eng::Image image = std::move(m_image);
        const std::string strPath = m_strPath;
        m_bPending = false;
        // Busy is set before the lock is released, so Wait cannot see both flags clear while the
        // picture is being encoded.
        m_bBusy = true;
        lock.unlock();
        std::string strError;
        const bool bOk = WritePng(image, strPath, strError);
        lock.lock();
        m_bBusy = false;
        m_bLastOk = bOk;
        if (!bOk)
            m_strFailure = "Screen shot " + strPath + " not written: " + strError;
        m_cvIdle.notify_all();
    }
}

bool CScreenShotWriter::WritePng(const eng::Image& image, const std::string& strPath, std::string& strError)
{
    std::vector<uint8_t> vecPng;
    if (!image.encodePng(false, vecPng, strError))
        return false;
    const std::string strTemporary = strPath + ".tmp" + std::to_string(::getpid());
    FILE* pFile = std::fopen(strTemporary.c_str(), "wb");
    bool bOk = pFile != nullptr;
    if (bOk) {
        bOk = std::fwrite(vecPng.data(), 1, vecPng.size(), pFile) == vecPng.size() && std::fflush(pFile) == 0 &&
              ::fsync(::fileno(pFile)) == 0;
        // fclose comes first in the expression so that the file is closed even after a failed
        // write, and its own error counts too.
        bOk = std::fclose(pFile) == 0 && bOk;
    }
    if (bOk)
        bOk = std::rename(strTemporary.c_str(), strPath.c_str()) == 0;
    if (!bOk) {
        std::remove(strTemporary.c_str());
        strError = "cannot write the file";
    }
    return bOk;
}
