#pragma once

class QCoreApplication;

namespace varnhold {

// Makes Qt's own texts (standard buttons, edit-box context menus) Chinese. False when Qt's
// Chinese translation is not installed; the program then still runs.
bool InstallChineseTranslations(QCoreApplication& app);

}  // namespace varnhold
