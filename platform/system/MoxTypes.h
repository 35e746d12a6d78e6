#pragma once
// Basic types shared by the whole platform: booleans, status codes, interface
// identifiers and the per-vertex data word.

#include <cstdint>
#include <cstring>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Results are unsigned-char booleans (TRUE = 1, FALSE = 0).
typedef unsigned char MoxBoolean;

// Status codes of component interfaces: 0 success, E_FAIL failure.
typedef int32_t HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

// 16-byte interface identifier.
struct MoxIID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
typedef MoxIID IID;

inline bool operator==(const MoxIID& a, const MoxIID& b) {
  return std::memcmp(&a, &b, sizeof(MoxIID)) == 0;
}
inline bool operator!=(const MoxIID& a, const MoxIID& b) { return !(a == b); }

// A pointer-size word (the mesh's per-vertex data word, attribute objects).
typedef uintptr_t MoxDataWord;
