#pragma once

#include <QString>

namespace platform {

// Windows device names used by stations (COM1..COM20, LPT1.., PRN) resolve through a device
// directory. With the default, /dev, COMn is /dev/ttyS(n-1), LPTn is /dev/lp(n-1) and PRN is
// /dev/lp0. Any other directory holds entries named after the devices themselves
// (DIR/COM3 -> /dev/ttyUSB0 as a symlink), so a station or a test maps each name freely.
// The directory comes from setDeviceDirectory(), else the KOVRA_DEVICE_DIR environment
// variable, else /dev. Absolute paths and names that are not device names come back unchanged.
QString deviceDirectory();
void setDeviceDirectory(const QString& directory); // empty restores the default
QString resolveDeviceName(const QString& name);
// True for COMn, LPTn and PRN in any letter case (an optional trailing ':' allowed).
bool isDeviceName(const QString& name);

} // namespace platform
