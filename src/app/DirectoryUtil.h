#pragma once

// Directory helpers on C strings; separators are '/' and '\\'. Paths of PATH_MAX characters or
// more are refused: they log the creation line and report failure without touching the disk.

// Creates the directory (mode 0770) unless something exists at the path; logs
// "Create directory: %s" when it tries. Returns whether the path exists afterwards.
bool MakeDirectory(const char* pszPath);
// Creates the directory and any missing parents. The buffer is modified during the call and
// restored before it returns.
bool MakeDirectoryRecursive(char* pszPath);
// Creates the directory part of a file path; a path without a separator creates nothing.
void MakeDirectoryFromFilePath(const char* pszFilePath);
// Cuts the path in place just after its parent's separator: "/data/app/files/" -> "/data/app/".
void UpOneDirectory(char* pszPath);
