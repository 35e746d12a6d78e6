#pragma once
// The JavaScript and style sheet of MoxToolPage (kept apart from the C++ that
// assembles the page).

extern const char* const kMoxToolPageStyle;
extern const char* const kMoxToolPageScript;
