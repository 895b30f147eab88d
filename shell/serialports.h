#pragma once
#include <QString>

// The device behind a serial port number of the ini files ("COM3" there). Section SERIAL of
// the program's ini maps a number to a device path (COM3=/dev/ttyUSB0); without an entry
// it is "COM<n>" on Windows and /dev/ttyS<n-1> elsewhere.
QString SerialPortDevice(int port);
