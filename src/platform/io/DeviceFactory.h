#pragma once

// Every device component the module creates comes from here, so a test can hand out
// in-memory ports instead of real ones.

#include <QObject>

namespace platform::io {

class TComPort;
class TComDataPacket;
class TClientSocket;

class TDeviceFactory {
public:
    virtual ~TDeviceFactory() = default;
    virtual TComPort* CreateComPort(QObject* parent);
    virtual TComDataPacket* CreateComDataPacket(QObject* parent);
    virtual TClientSocket* CreateClientSocket(QObject* parent);

    // The factory in use; the real one unless replaced.
    static TDeviceFactory& instance();
    // Replaces the factory (nullptr restores the real one); the caller keeps ownership.
    static void setInstance(TDeviceFactory* factory);
};

// Installs a factory for the lifetime of the object.
class ScopedDeviceFactory {
public:
    explicit ScopedDeviceFactory(TDeviceFactory* factory) { TDeviceFactory::setInstance(factory); }
    ~ScopedDeviceFactory() { TDeviceFactory::setInstance(nullptr); }
    ScopedDeviceFactory(const ScopedDeviceFactory&) = delete;
    ScopedDeviceFactory& operator=(const ScopedDeviceFactory&) = delete;
};

} // namespace platform::io
