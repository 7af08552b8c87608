// Parts a test or benchmark program adds around every test (or around all its benchmarks), inside
// the fresh engine context: set up in the order added after the engine's context, torn down in
// reverse before it. Add them while the program starts (from a static object's initialiser).
#pragma once

void AddPerTestPart(void (*fnSetUp)(), void (*fnTearDown)());

// For the programs' main(): run the added parts' set-ups, or their tear-downs in reverse.
void SetUpPerTestParts();
void TearDownPerTestParts();
