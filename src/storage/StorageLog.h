// The single place where the save-data and stream code writes to the engine log.
#pragma once

// Formats one line printf-style and hands it to the engine log.
void StorageLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
