// The SHA-256 block functions behind CSha256: portable C++, and the CPU's own SHA instructions
// where it has them (x86 SHA extensions). CSha256 picks the fastest once at start-up.
#pragma once

#include <cstdint>

// Runs the compression function over count whole 64-byte blocks.
using Sha256CompressFunction = void (*)(uint32_t* state, const unsigned char* blocks, unsigned int count);

void Sha256CompressPortable(uint32_t* state, const unsigned char* blocks, unsigned int count);
// The hardware block function, or null when this CPU has none.
Sha256CompressFunction Sha256CompressAccelerated();
