// Record stores: in-memory indexed collections of variable-size records, named like files.
#pragma once
#include <cstddef>
#include <cstdint>

int recstore_create(const char* name);  // store number 1..15, or 0 when all are in use
void recstore_reserve(int store, int32_t count, int32_t size);
void recstore_write(int store, int32_t n, const void* data, int32_t size);
void recstore_read(int store, int32_t n, void* buffer, int32_t size);
void recstore_close(int store);
