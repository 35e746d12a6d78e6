#pragma once
// What RemoveAll does with a list's storage: keep it for the next fill, or
// give it back (a pointer list then returns to its built-in buffer).

enum MoxListMemoryHandling { eKeepMemory = 0, eFreeMemory = 1 };
