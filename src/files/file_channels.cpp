/*
 * Runs the four driver registrations in turn from one call.
 */
#include "files/file_channels.h"

void file_channels_register() {
    memo_driver_register();
    pdoc_driver_register();
    serial_driver_register();
    socket_driver_register();
}
