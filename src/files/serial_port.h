// Serial and infrared ports: the port and baud rate a name gives, the device that serves the
// port, and opening it as a raw 8N1 line.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t SERIAL_DEFAULT_BAUD = 9600;

// From "COMn:[baud]" or "IRDn:[baud]": port index n - 1 (the digit 0 is index 9) and the
// baud rate (9600 when none is given). False when the rate is not a decimal number.
bool serial_parse_name(const char* name, int32_t* port, uint32_t* baud);

// The device for a port: the value of VNCOMn (VNIRDn for infrared) when set, else
// /dev/ttyS<index> (/dev/ircomm<index>). False when it does not fit.
bool serial_device_path(bool infrared, int32_t port, char* out, size_t capacity);

// Opens the device without making it the controlling terminal or waiting for carrier, in raw
// 8N1 with modem lines ignored, at baud unless it is 0; non-blocking. -1 with errno on failure
// (EINVAL for a rate the line cannot run at).
int serial_open(const char* path, uint32_t baud);
