// Compiled only by the private-header checks: this include must fail.
#include MOX_PROBED_HEADER

int MoxDetailProbe() { return 0; }
