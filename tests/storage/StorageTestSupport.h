// Shared fixtures of the storage tests: captured log lines, a scratch directory, file helpers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Lower-case hexadecimal text of the bytes.
inline std::string ToHex(const unsigned char* bytes, size_t size)
{
    std::string hex;
    char digits[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        hex += digits;
    }
    return hex;
}

// Collects every engine log line while it lives.
class CLogCapture {
public:
    CLogCapture()
    {
        eng::setLogSink([this](const std::string& line) { m_vecLines.push_back(line); });
    }
    ~CLogCapture() { eng::setLogSink(nullptr); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::vector<std::string> m_vecLines;
};

// A fresh directory under the system's temporary folder, removed with everything in it.
class CScratchDirectory {
public:
    CScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wp-storage-XXXXXX").string();
        m_strPath = ::mkdtemp(pattern.data());
    }
    ~CScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_strPath, ignored);
    }
    CScratchDirectory(const CScratchDirectory&) = delete;
    CScratchDirectory& operator=(const CScratchDirectory&) = delete;

    std::string Path(const std::string& name = "") const { return m_strPath + "/" + name; }

private:
    std::string m_strPath;
};

inline std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic bytes that compress a little but not trivially.
inline std::vector<unsigned char> PatternBytes(size_t size, unsigned int salt = 0)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 131 + salt * 7 + 13 + (i / 7) % 5) & 0xFF);
    return bytes;
}
