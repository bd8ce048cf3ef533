/*
 * Plays a sound file by name, falling back to the system beep. PlayFile() resolves the name, and
 * before anything sounds record() offers the entry to the active ScopedSoundLog, which then takes
 * the place of the sound. The log pointer and the folder setting are shared state behind one
 * mutex.
 */
#include "platform/ui/SoundService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace platform::ui {

namespace {

std::mutex& soundMutex() {
    static std::mutex m;
    return m;
}

ScopedSoundLog*& currentLog() {
    static ScopedSoundLog* log = nullptr;
    return log;
}

QString& folderSetting() {
    static QString folder;
    return folder;
}

// True means a log took the entry and the caller must stay silent.
bool record(const QString& entry) {
    std::lock_guard lock(soundMutex());
    if (ScopedSoundLog* log = currentLog()) {
        log->played << entry;
        return true;
    }
    return false;
}

void systemBeep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace

QString SoundService::SoundFolder() {
    {
        // The lock ends with this block. The mutex is not recursive, so callers must not hold it.
        std::lock_guard lock(soundMutex());
        if (!folderSetting().isEmpty())
            return folderSetting();
    }
    const QString env = qEnvironmentVariable("KOVRA_SOUND_DIR");
    if (!env.isEmpty())
        return env;
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(appDir).filePath(QStringLiteral("sounds"));
}

void SoundService::SetSoundFolder(const QString& folder) {
    std::lock_guard lock(soundMutex());
    folderSetting() = folder;
}

QString SoundService::ResolveSoundFile(const QString& fileName) {
    if (fileName.isEmpty())
        return {};
    // An existing absolute path is kept. Otherwise only the last part counts: "C:\wav\ok.wav", if
    // absent, becomes ok.wav in the sound folder.
    if (QFileInfo(fileName).isAbsolute() && QFileInfo::exists(fileName))
        return QFileInfo(fileName).absoluteFilePath();
    const QString normalized = QString(fileName).replace(u'\\', u'/');
    const QString base = normalized.section(u'/', -1);
    return QDir(SoundFolder()).absoluteFilePath(base);
}

void SoundService::Beep() {
    if (record(QStringLiteral("beep")))
        return;
    systemBeep();
}

void SoundService::PlayFile(const QString& fileName) {
    const QString path = ResolveSoundFile(fileName);
    // A missing file is logged as "beep", not under its path.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Beep();
        return;
    }
    if (record(path))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        // sounds belong to the user-interface thread; elsewhere the beep has to do
        systemBeep();
        return;
    }
    // The effect lives until it has played; any failure to play is left silent.
    auto* effect = new QSoundEffect(app);
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        // An effect still loading is not playing yet either, so it must not be deleted for that.
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

ScopedSoundLog::ScopedSoundLog() {
    std::lock_guard lock(soundMutex());
    currentLog() = this;
}

ScopedSoundLog::~ScopedSoundLog() {
    std::lock_guard lock(soundMutex());
    // A newer log may have taken over; an older one ending must not remove it.
    if (currentLog() == this)
        currentLog() = nullptr;
}

} // namespace platform::ui
