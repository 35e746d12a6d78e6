#pragma once
// Reports a violated precondition and stops the process. Never returns.
//   message   the text to print ("AssertionFailed:" followed by the condition)
//   file/line where the precondition was checked
[[noreturn]] void MoxFatalError(const char* iMessage, int iArg1, int iArg2, int iArg3,
                                const char* iFile, int iLine);

// Checks a precondition; on failure the message is "AssertionFailed:" + the
// condition's source text.
#define MOX_ASSERT(cond)                                                       \
  do {                                                                         \
    if (!(cond)) MoxFatalError("AssertionFailed:" #cond, 0, 0, 0, __FILE__, __LINE__); \
  } while (0)

// Same, with an explicit condition text where the message must differ from
// the code that checks it.
#define MOX_ASSERT_MSG(cond, text)                                             \
  do {                                                                         \
    if (!(cond)) MoxFatalError("AssertionFailed:" text, 0, 0, 0, __FILE__, __LINE__); \
  } while (0)
