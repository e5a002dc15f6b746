#pragma once

#include <QString>
#include <optional>

#include "app/StatusNote.h"

class QWidget;

namespace varnhold {

// At start-up, before the store is opened: when the run directory holds an old shop's Access
// store data1.mdb but no store of ours yet, brings it over (showing how many tables and
// records have arrived) and returns the status line's note about it. When the file cannot be
// read, the user is told so before the program goes on to start with a new, empty store, and
// the note is the failure. Nothing when there was nothing to bring over.
std::optional<StatusNote> ImportAccessStoreAtStartUp(const QString& runDirectory, QWidget* parent);

}  // namespace varnhold
