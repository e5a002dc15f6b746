#pragma once

#include <QString>

class QTextStream;

namespace varnhold {

// varnhold --backup FILE [--run-dir DIR]: writes a checked copy of the run directory's store to
// FILE now. An existing FILE is never replaced.
int BackUpStoreCommand(const QString& file, const QString& runDirectory, QTextStream& out,
                       QTextStream& err);

// varnhold --restore FILE [--run-dir DIR]: replaces the run directory's store with FILE once
// FILE has proved a sound store of this program; the replaced store is kept as data1.db.bak.
int RestoreStoreCommand(const QString& file, const QString& runDirectory, QTextStream& out,
                        QTextStream& err);

// Both refuse while the program runs on the run directory, and answer 0 when done, 1 with the
// reason in err on any failure.

}  // namespace varnhold
