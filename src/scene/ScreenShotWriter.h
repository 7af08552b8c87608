#pragma once
// Saves pictures for sharing without holding up a frame: the main thread hands over the pixels,
// a worker thread encodes them as PNG without alpha and writes them through a temporary file that
// is renamed into place, so a reader never finds half a picture and a failed write leaves the
// earlier file as it was. Failures are logged on the main thread, from a later frame. Write,
// Wait, IsIdle and the destructor belong to the main thread.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/Image.h"

class CScreenShotWriter {
public:
    CScreenShotWriter() = default;
    ~CScreenShotWriter();
    CScreenShotWriter(const CScreenShotWriter&) = delete;
    CScreenShotWriter& operator=(const CScreenShotWriter&) = delete;

    // Queues the picture (premultiplied pixels, rows from the top) for strPath. A picture still
    // waiting for the same writer is replaced: only the newest one matters.
    void Write(eng::Image&& image, const std::string& strPath);
    // Blocks until every queued picture is on disk (or failed); returns whether the last succeeded.
    bool Wait();
    // Whether every queued picture is on disk (or failed), without waiting.
    bool IsIdle();

    // Encodes and writes at once on the calling thread; false when either step fails.
    static bool WritePng(const eng::Image& image, const std::string& strPath, std::string& strError);

private:
    void Run();
    void ReportFailure();

    std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::condition_variable m_cvIdle;
    std::thread m_thread;
    bool m_bPending = false;
    bool m_bBusy = false;
    bool m_bStop = false;
    bool m_bLastOk = true;
    eng::Image m_image;
    std::string m_strPath;
    std::string m_strFailure;  // set by the worker, logged and cleared by the main thread
};
