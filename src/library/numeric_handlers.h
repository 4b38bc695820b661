// Shared pieces of the library's built-in handlers.
#pragma once
#include <cstdint>

// The message of a code that reached a handler not made for it.
void numlib_unsupported(int32_t code);

// A fixed argument list must end here: anything but ')' raises "Missing separator OR parenthesis"
// rather than being left to the caller.
bool numlib_list_end();

// True, with the separator consumed, when a BC_SEP carrying ',' is at pc (an optional argument).
bool numlib_optional_comma();
