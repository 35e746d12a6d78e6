#pragma once
// Python exceptions raised from the bindings. The library reports failures
// by results; these turn them into the exception a Python caller expects.

#include <string>

// ValueError: bad arguments (shape, type, range, values).
[[noreturn]] void MoxPyRaiseValueError(const std::string& iMessage);
// OSError: a file that cannot be read or written (the message names it).
[[noreturn]] void MoxPyRaiseOSError(const std::string& iMessage);
// RuntimeError: an operator that failed on valid input.
[[noreturn]] void MoxPyRaiseRuntimeError(const std::string& iMessage);
