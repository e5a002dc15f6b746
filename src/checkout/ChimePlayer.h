#pragma once

#include <QObject>
#include <QString>

class QMediaPlayer;
class QAudioOutput;

namespace varnhold {

// Plays a short sound file once without waiting for it. Stays silent, without any message,
// when the file or an audio output is missing.
class ChimePlayer : public QObject {
    Q_OBJECT
public:
    explicit ChimePlayer(QObject* parent = nullptr);
    // True when playing was started.
    bool Play(const QString& filePath);

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};

}  // namespace varnhold
