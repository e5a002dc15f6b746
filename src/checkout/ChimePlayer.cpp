#include "checkout/ChimePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace varnhold {

ChimePlayer::ChimePlayer(QObject* parent) : QObject(parent) {}

bool ChimePlayer::Play(const QString& filePath) {
    if (!QFileInfo(filePath).isFile()) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    if (player_ == nullptr) {
        // Made on first use: the media back end is only loaded when there is something to play.
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(filePath));
    player_->play();
    return true;
}

}  // namespace varnhold
