/*
 * Builds the port, packet splitter and socket objects with the given QObject parent, through a
 * process-wide factory pointer that can be swapped at run time.
 */
#include "platform/io/DeviceFactory.h"

#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"

#include <atomic>

namespace platform::io {

namespace {
// Null means no replacement is installed, so instance() falls back to its function-local static.
std::atomic<TDeviceFactory*> g_factory{nullptr};
}

TComPort* TDeviceFactory::CreateComPort(QObject* parent) {
    return new TComPort(parent);
}

TComDataPacket* TDeviceFactory::CreateComDataPacket(QObject* parent) {
    return new TComDataPacket(parent);
}

TClientSocket* TDeviceFactory::CreateClientSocket(QObject* parent) {
    return new TClientSocket(parent);
}

TDeviceFactory& TDeviceFactory::instance() {
    static TDeviceFactory real;
    TDeviceFactory* f = g_factory.load();
    return f ? *f : real;
}

// Only the pointer is stored, so a replacement must outlive its installation and any reference
// instance() returned to it.
void TDeviceFactory::setInstance(TDeviceFactory* factory) {
    g_factory.store(factory);
}

} // namespace platform::io
