#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace varnhold {

// Picture of an upper-row page button: a rounded tile in the colour of its tab with one
// white character that names the page.
QIcon PageButtonIcon(const QString& glyph, const QColor& tile);

}  // namespace varnhold
