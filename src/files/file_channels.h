// The drivers of memo files, documents, serial and infrared ports and sockets.
#pragma once

void memo_driver_register();
void pdoc_driver_register();
void serial_driver_register();
void socket_driver_register();

// Installs all of them in the file system.
void file_channels_register();
