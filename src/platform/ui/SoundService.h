#pragma once

// Sounds of the module: .wav files through QSoundEffect, and the system's default beep when
// the file is not there. The windows name their files as they were installed on the
// stations ("C:\Work\Erro.wav"); such a name resolves to the file of the same name in the
// sound folder (KOVRA_SOUND_DIR, else "sounds" beside the program), while an existing
// local path is used as it is.
//
// Tests install a ScopedSoundLog: while it lives nothing is played and every sound is
// recorded instead ("beep", or the absolute path of the file).

#include <QString>
#include <QStringList>

namespace platform::ui {

class SoundService {
public:
    // Plays the file when it exists, otherwise beeps. Never throws.
    static void PlayFile(const QString& fileName);
    static void Beep();

    // The local file a sound name stands for (it may not exist).
    static QString ResolveSoundFile(const QString& fileName);
    static QString SoundFolder();
    static void SetSoundFolder(const QString& folder); // empty = the default again
};

class ScopedSoundLog {
public:
    ScopedSoundLog();
    ~ScopedSoundLog();
    ScopedSoundLog(const ScopedSoundLog&) = delete;
    ScopedSoundLog& operator=(const ScopedSoundLog&) = delete;

    QStringList played;
};

} // namespace platform::ui
