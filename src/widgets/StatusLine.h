#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace varnhold {

// The one-line message label 状态栏 at the bottom of the main window. Every page writes its
// results ("提示：…", "错误：…") through this; it is cheap to copy and refers to the label.
// The colour belongs to the message: an alert is red, every other message shows in the
// design colour, whatever was shown before.
class StatusLine {
public:
    // The colour the label has in the window design, and the colour of alerts.
    static const QColor kDesignColour;
    static const QColor kAlertColour;

    // Messages carry what the user typed or stored, so the label shows them as plain text:
    // a goods name such as "<b>" must not turn into markup.
    explicit StatusLine(QLabel* label = nullptr);

    // An ordinary message: results, hints and errors the user need not be startled by.
    void Show(const QString& message);
    // An error the user must not miss, in red.
    void ShowError(const QString& message);
    void Clear() { Show(QString()); }
    QString Text() const;
    void SetTextColour(const QColor& colour);
    QColor TextColour() const;

private:
    void Put(const QString& message, const QColor& colour);

    QLabel* label_;
};

}  // namespace varnhold
