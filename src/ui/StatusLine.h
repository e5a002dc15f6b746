#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace varnhold {

// The one-line message label 状态栏 at the bottom of the main window. Every page writes its
// results ("提示：…", "错误：…") through this; it is cheap to copy and refers to the label.
class StatusLine {
public:
    // The colour the label has in the window design.
    static const QColor kDesignColour;

    // Messages carry what the user typed or stored, so the label shows them as plain text:
    // a goods name such as "<b>" must not turn into markup.
    explicit StatusLine(QLabel* label = nullptr);

    void Show(const QString& message);
    void Clear() { Show(QString()); }
    QString Text() const;
    void SetTextColour(const QColor& colour);
    QColor TextColour() const;

private:
    QLabel* label_;
};

}  // namespace varnhold
