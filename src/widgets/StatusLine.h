#pragma once

#include <QColor>
#include <QString>

#include "app/StatusNote.h"

class QLabel;

namespace varnhold {

// The one-line message label 状态栏 at the bottom of the main window. Every page writes its
// results ("提示：…", "错误：…") through this; it is cheap to copy and refers to the label.
// The look belongs to the message: an alert is white bold text on a red band across the
// line, every other message shows in the design colour on the window's own background,
// whatever was shown before.
class StatusLine {
public:
    // The colour the label has in the window design: the text of every ordinary message.
    static const QColor kDesignColour;
    // An alert's text and the band behind it, far apart in brightness so that the message
    // reads at a glance (white on this red: 6.5 : 1).
    static const QColor kAlertColour;
    static const QColor kAlertBandColour;

    // Messages carry what the user typed or stored, so the label shows them as plain text:
    // a goods name such as "<b>" must not turn into markup.
    explicit StatusLine(QLabel* label = nullptr);

    // An ordinary message: results, hints and errors the user need not be startled by.
    void Show(const QString& message);
    // A failure the user must not miss, on the red band: "错误：" and the reason. Routines give
    // their reasons without that word; this is the one place that puts it before them.
    void ShowError(const QString& reason);
    // Any other message the user must not miss ("提示：当前正在录入的条码已存在。"), on the band.
    void ShowAlert(const QString& message);
    // A note left by work done away from a page: a failure as ShowError, else as Show.
    void ShowNote(const StatusNote& note);
    void Clear() { Show(QString()); }
    QString Text() const;
    // Whether the message shown is an alert.
    bool ShowsAlert() const;
    // Whether the message shown is a failure (shown by ShowError).
    bool ShowsError() const;
    void SetTextColour(const QColor& colour);
    QColor TextColour() const;

private:
    void Put(const QString& message, bool alert, bool failure = false);

    QLabel* label_;
};

}  // namespace varnhold
